#pragma once
// How both skins fit a text to its control, so that the desktop window and the page agree.
namespace form {

// A memo line at most this much too wide for its memo is set tighter (by letter spacing)
// rather than wrapped.
inline constexpr double MemoMaxShrink = 0.05;

// A result too wide for its edit in the window face is shown in the narrow face (DejaVu Sans)
// at this pixel size, where the longest result, 21 characters, fits with every character
// standing apart.
inline constexpr int NarrowResultPixels = 8;

}  // namespace form
