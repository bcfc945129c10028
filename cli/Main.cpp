// kerunamo-lab's entry: the arguments to cli::runLab, its status to the shell.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Lab.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = cli::runLab(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
