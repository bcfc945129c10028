// The browser skin: every window record shown as an in-page window with one element per
// control (its id is the control's name), events forwarded to the records through the
// WebAssembly build, and after each event only what changed mirrored back. It holds no rule
// of the program's own; those all live in the compiled windows.
import createKerunamo from './kerunamo.js';

const FONT = '"KerunamoGothic", sans-serif';
// A result too wide for its edit in FONT is shown whole in this narrow face (DejaVu Sans), the
// desktop's NarrowResultFont at the same size: see isNarrowResult below.
const NARROW_FACE = '"KerunamoNarrow", sans-serif';
const WINDOW_KEYS = { Enter: 0, Escape: 1 };  // what the compiled windows call the keys they answer
const MIN_TARGET = 24;  // the least height of a control pressed by touch, in CSS pixels
// Half the width of a range element's thumb in the browser's own look: the thumb's centre stops
// this far inside either end (measured in chromium: 200 pixels hold 184 pixels of travel).
const THUMB_HALF = 8;
// The text-fit rules, from the compiled side (form/TextFit.h), which the desktop applies too:
// memoMaxShrink, narrowResultPixels.
let textFit;

const stage = document.getElementById('stage');
const measure = document.createElement('canvas').getContext('2d');

let M;              // the compiled windows
let held = false;   // a message box is open: what the handler did after it waits
const windows = new Map();  // window id -> view
let zTop = 10;

// --- The compiled side -----------------------------------------------------------------------

// Strings go to the compiled side through the heap: ccall's own 'string' arguments are put on
// the 5 MB stack, which a long paste (a megabyte of text) overflows into static data.
function heapCall(name, returns, args) {
  const pointers = [];
  try {
    const values = args.map((a) => {
      if (typeof a === 'number') return a;
      const size = M.lengthBytesUTF8(a) + 1;
      const pointer = M._malloc(size);
      if (!pointer) throw new Error('out of memory');
      pointers.push(pointer);
      M.stringToUTF8(a, pointer, size);
      return pointer;
    });
    return M.ccall(name, returns, args.map(() => 'number'), values);
  } finally {
    for (const pointer of pointers) M._free(pointer);
  }
}

const call = (name, args = []) => heapCall(name, null, args);
const query = (name, args = [], types = args.map(() => 'number')) =>
  JSON.parse(M.ccall(name, 'string', types, args));

// Runs a user event on the records, then shows what it changed.
function forward(name, ...args) {
  call(name, args);
  sync();
}

// A user's text, passed with its length in bytes: a NUL typed or pasted into an entry is part
// of what the program reads, not the end of it.
function setText(windowName, name, text) {
  forward('kn_setText', windowName, name, text, M.lengthBytesUTF8(text));
}

// --- Text that fits ------------------------------------------------------------------------

function textWidth(text, px, bold = false) {
  measure.font = `${bold ? 'bold ' : ''}${px}px ${FONT}`;
  return measure.measureText(text).width;
}

// Letter spacing that makes `text` fit `width`, when it is at most `maxShrink` too wide.
function squeeze(text, px, width, maxShrink) {
  const body = text.replace(/[\s\u3000]+$/u, '');
  const natural = textWidth(body, px);
  if (natural <= width || natural > width * (1 + maxShrink) || body.length < 2) return '';
  return `${-Math.ceil(((natural - width) / body.length) * 64) / 64}px`;
}

// Whether a result too wide for `width` in the window face is shown in the narrow face, where
// the longest result fits with every character standing apart. Letter spacing would not do:
// squeezed, the window face's narrow decimal point disappears under its neighbours and
// "2.79750022174024E-281" reads as "279750022174024E-281". The desktop applies the same rule
// (app/Widgets.cpp, resultFont).
function isNarrowResult(text, px, width) {
  return textWidth(text, px) > width;
}

// --- Controls ---------------------------------------------------------------------------------

function place(el, d, s) {
  el.style.left = `${s.left}px`;
  el.style.top = `${s.top}px`;
  // (as numbers, for a narrow screen's layout to scale a label on a picture: style.css)
  el.style.setProperty('--x', String(s.left));
  el.style.setProperty('--y', String(s.top));
  if (d.kind !== 'label') {
    el.style.width = `${s.width ?? d.width}px`;
    el.style.height = `${s.height ?? d.height}px`;
  }
}

function applyCommon(view, s) {
  const { el, desc } = view;
  place(el, desc, s);
  el.hidden = !s.visible;
  el.style.display = s.visible ? '' : 'none';
  el.style.font = `${s.italic ? 'italic ' : ''}${s.bold ? 'bold ' : ''}${s.size}px/${s.size}px ${FONT}`;
  el.style.setProperty('--size', String(s.size));
  // Already made to read on what the text stands on (form::readableTextColour).
  el.style.color = s.color;
  if ('disabled' in el && desc.kind !== 'memo') el.disabled = !s.enabled;
  el.classList.toggle('disabled', !s.enabled);
  // A label greyed with the entry it names reads as part of a control out of use.
  if (desc.kind === 'label') {
    if (s.enabled) el.removeAttribute('aria-disabled');
    else el.setAttribute('aria-disabled', 'true');
  }
}

// A slider step moves a page's curves, its marker and its numbers, and leaves the rest of the
// picture as it was: the tree on show takes the new one's attributes and texts where they
// differ, and is rebuilt only below an element whose children are not the same elements.
// Styling, laying out and painting the untouched rest again was most of a step's time.
function patch(old, now) {
  if (old.nodeName !== now.nodeName) return old.replaceWith(document.importNode(now, true));
  if (old.nodeType !== 1) {
    if (old.nodeValue !== now.nodeValue) old.nodeValue = now.nodeValue;
    return;
  }
  for (const a of [...old.attributes]) if (!now.hasAttributeNS(a.namespaceURI, a.localName)) old.removeAttributeNS(a.namespaceURI, a.localName);
  for (const a of now.attributes) {
    if (old.getAttributeNS(a.namespaceURI, a.localName) !== a.value) old.setAttributeNS(a.namespaceURI, a.name, a.value);
  }
  const kids = old.childNodes, next = now.childNodes;
  if (kids.length !== next.length) return old.replaceChildren(...[...next].map((n) => document.importNode(n, true)));
  for (let i = 0; i < next.length; ++i) patch(kids[i], next[i]);
}

const SVG_NS = 'http://www.w3.org/2000/svg';

// The tag of a line that is one whole element (empty, or holding text alone); none otherwise.
const tagOf = (line) => /^<([\w:]+)[^<>]*(?:\/>|>[^<>]*<\/\1>)$/.exec(line)?.[1];

// The pictures draw one element a line under the root: which element each line draws, when
// every line between the root's opening and closing is one (none when not).
function lineNodes(lines, root) {
  const first = lines.findIndex((line) => line.startsWith('<svg')), end = lines.lastIndexOf('</svg>');
  const kids = root.children;
  if (first < 0 || end - first - 1 !== kids.length) return null;
  const nodes = [];
  for (let i = first + 1; i < end; ++i) {
    if (tagOf(lines[i]) !== kids[i - first - 1].nodeName) return null;
    nodes[i] = kids[i - first - 1];
  }
  return nodes;
}

const builders = {
  label(d, w) {
    const el = document.createElement('div');
    el.className = `control label${d.opaque ? ' opaque' : ''}`;
    return {
      el,
      update(s) {
        if (el.textContent !== s.text) el.textContent = s.text;
        el.style.lineHeight = `${s.size}px`;
      },
    };
  },
  edit(d, w) {
    const el = document.createElement('input');
    el.type = 'text';
    el.className = 'control';
    el.readOnly = d.readOnly;
    el.spellcheck = false;
    el.autocomplete = 'off';
    el.addEventListener('input', () => setText(w.name, d.name, el.value));
    // What the old single-line edits kept of inserted text with a line break in it: the text
    // before the break. The browser would join the lines with a space, or drop a leading break
    // and keep what follows it.
    const insertFirstLine = (inserted) => {
      const before = el.value.slice(0, el.selectionStart);
      const after = el.value.slice(el.selectionEnd);
      const [kept, cursor] = firstLine(before + inserted + after, before + inserted);
      el.value = kept;
      el.setSelectionRange(cursor, cursor);
      setText(w.name, d.name, el.value);
    };
    el.addEventListener('paste', (event) => {
      const pasted = event.clipboardData.getData('text/plain');
      if (!/[\r\n]/.test(pasted) || el.readOnly) return;
      event.preventDefault();
      insertFirstLine(pasted);
    });
    // A drop: by now the selection stands where the text is dropped.
    el.addEventListener('beforeinput', (event) => {
      if (event.inputType !== 'insertFromDrop' || el.readOnly) return;
      const dropped = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
      if (!/[\r\n]/.test(dropped)) return;
      event.preventDefault();
      insertFirstLine(dropped);
    });
    if (d.readOnly) {
      // A result stays on its first digit whatever focus or selection does.
      el.addEventListener('focus', () => { el.scrollLeft = 0; });
      el.addEventListener('select', () => { el.scrollLeft = 0; });
    }
    return {
      el,
      update(s) {
        if (el.value !== s.text) el.value = s.text;
        if (d.readOnly) {
          // applyCommon has just set the window face; the narrow one replaces it.
          if (isNarrowResult(s.text, s.size, d.width - 6)) {
            el.style.fontFamily = NARROW_FACE;
            el.style.fontSize = `${textFit.narrowResultPixels}px`;
          }
          el.scrollLeft = 0;
        }
      },
    };
  },
  button(d, w) {
    const el = document.createElement('button');
    el.type = 'button';
    el.className = 'control';
    el.addEventListener('click', () => forward('kn_click', w.name, d.name));
    return {
      el,
      update(s) {
        if (el.textContent !== s.text) el.textContent = s.text;
        // Pressed in: the choice in force among its row (the page on show).
        el.classList.toggle('down', s.down);
        if (s.down) el.setAttribute('aria-current', 'true');
        else el.removeAttribute('aria-current');
      },
    };
  },
  check(d, w) {
    // The box and its caption; a click anywhere on them turns the record over.
    const el = document.createElement('label');
    el.className = 'control check';
    const box = document.createElement('input');
    box.type = 'checkbox';
    const caption = document.createElement('span');
    caption.textContent = d.caption;
    el.append(box, caption);
    // The browser has turned the box over by the time the click arrives; the record's state,
    // mirrored at once, is what stays.
    box.addEventListener('click', () => forward('kn_click', w.name, d.name));
    return {
      el,
      focusable: box,
      update(s) {
        box.checked = s.checked;
        box.disabled = !s.enabled;
      },
    };
  },
  track(d, w) {
    // The range element filling the control, its tick marks drawn beneath the thumb's path.
    const el = document.createElement('div');
    el.className = 'control track';
    const range = document.createElement('input');
    range.type = 'range';
    range.step = '1';
    if (d.caption) range.setAttribute('aria-label', d.caption);
    // Not the browser's own marks (a datalist): it pulls a dragged thumb onto a mark it comes
    // near, so that on a short slider most of the values between two marks could not be dragged
    // to, which the desktop's slider does not do.
    const ticks = document.createElement('div');
    ticks.className = 'ticks';
    el.append(range, ticks);
    let shown = null;  // the record's range, position and ticks as last shown
    // Every input event goes to the record at once, also while the thumb is dragged, so that
    // the handler recomputes as it moves. The record has the last word: a position it did not
    // take goes back.
    range.addEventListener('input', () => {
      forward('kn_setPosition', w.name, d.name, range.valueAsNumber);
      if (range.valueAsNumber !== shown.position) range.value = String(shown.position);
    });
    return {
      el,
      focusable: range,
      update(s) {
        range.disabled = !s.enabled;
        if (!shown || shown.min !== s.min || shown.max !== s.max || shown.frequency !== s.frequency) {
          // The range before the value: the element keeps a value within the range it has.
          range.min = String(s.min);
          range.max = String(s.max);
          const marks = [];
          for (let at = s.min; s.frequency > 0 && at <= s.max; at += s.frequency) {
            const mark = document.createElement('div');
            mark.className = 'tick';
            // The thumb's centre travels from half its width inside one end to the same inside
            // the other.
            const share = s.max > s.min ? (at - s.min) / (s.max - s.min) : 0;
            // (A narrow screen's layout gives the thumb a fingertip's size: --thumb-half.)
            mark.style.left = `calc(var(--thumb-half, ${THUMB_HALF}px) + (100% - 2 * var(--thumb-half, ${THUMB_HALF}px)) * ${share})`;
            marks.push(mark);
          }
          ticks.replaceChildren(...marks);
        }
        // After the user's own move the record comes back with the position the thumb already
        // has: only a position the program set moves it.
        if (range.valueAsNumber !== s.position) range.value = String(s.position);
        shown = { min: s.min, max: s.max, position: s.position, frequency: s.frequency };
      },
    };
  },
  combo(d, w) {
    // A read-only drop-down list.
    const el = document.createElement('select');
    el.className = 'control combo';
    if (d.caption) el.setAttribute('aria-label', d.caption);
    el.append(...d.items.map((text) => new Option(text)));
    let shown = -1;  // the record's choice as last shown
    el.addEventListener('change', () => {
      forward('kn_chooseItem', w.name, d.name, el.selectedIndex);
      if (el.selectedIndex !== shown) el.selectedIndex = shown;
    });
    return {
      el,
      update(s) {
        shown = s.index;
        if (el.selectedIndex !== s.index) el.selectedIndex = s.index;
      },
    };
  },
  group(d) {
    // The frame and its caption; the group's controls are placed from its top-left corner.
    const el = document.createElement('div');
    el.className = 'control group';
    const frame = document.createElement('div');
    frame.className = 'group-frame';
    const caption = document.createElement('span');
    caption.className = 'group-caption';
    caption.textContent = d.caption;
    el.append(frame, caption);
    return { el, update() {} };
  },
  panel(d) {
    const el = document.createElement('div');
    el.className = `control panel${d.raised ? ' raised' : ''}`;
    return { el, update() {} };
  },
  shape(d) {
    const el = document.createElement('div');
    el.className = 'control shape';
    if (d.rounded) el.style.borderRadius = `${Math.floor(Math.min(d.width, d.height) / 4 / 2)}px`;
    return { el, update() {} };
  },
  memo(d, w) {
    if (!d.readOnly) {
      const el = document.createElement('textarea');
      el.className = 'control';
      el.spellcheck = false;
      el.addEventListener('input', () => setText(w.name, d.name, el.value));
      // Tab is left to the browser, which moves on from a text area as the desktop window does.
      return {
        el,
        update(s) {
          if (el.value !== s.text) el.value = s.text;
        },
      };
    }
    const el = document.createElement('div');
    el.className = 'control memo';
    el.tabIndex = 0;
    let shown = [];  // each line's text and size as drawn
    return {
      el,
      update(s) {
        const lines = s.visual.map((text) => `${s.size} ${text}`);
        if (lines.join('\n') === shown.join('\n')) return;
        // A step changes a few numbers: only their lines are made (and measured) again.
        const made = s.visual.map((text, i) => (lines[i] === shown[i] ? el.children[i] : (() => {
          const line = document.createElement('div');
          line.className = `line${i === 0 ? ' first' : ''}`;
          if (d.lineGap) line.style.marginBottom = `${d.lineGap}px`;
          if (d.columns.length && text.includes('\t')) {
            // A table row: each cell in its column, the last wrapping within its own.
            const cells = text.split('\t');
            const starts = [0, ...d.columns];
            line.classList.add('row');
            line.style.gridTemplateColumns = d.columns.map((at, c) => `${at - starts[c]}px`).join(' ') + ' 1fr';
            // (in proportion, for a memo narrower than this: style.css)
            line.style.setProperty('--shares', [...d.columns, d.width].map((at, c) =>
              `minmax(min-content, ${Math.max(1, at - starts[c])}fr)`).join(' '));
            line.replaceChildren(...cells.map((cellText, c) => {
              const cell = document.createElement('span');
              cell.textContent = cellText;
              if (c === cells.length - 1) cell.style.gridColumn = `${c + 1} / -1`;
              return cell;
            }));
            return line;
          }
          line.textContent = text;
          const spacing = squeeze(text, s.size, d.width - 2, textFit.memoMaxShrink);
          if (spacing) {
            line.style.letterSpacing = spacing;
            line.style.whiteSpace = 'pre';
          }
          return line;
        })()));
        made.forEach((line, i) => { if (el.children[i] !== line) el.insertBefore(line, el.children[i] ?? null); });
        while (el.children.length > made.length) el.lastChild.remove();
        // New numbers are read from the top; set when the frame is laid out anyway, not here,
        // where it would lay the page out in the middle of the step.
        requestAnimationFrame(() => { el.scrollTop = 0; });
        shown = lines;
      },
    };
  },
  list(d, w) {
    const el = document.createElement('div');
    el.className = 'control list';
    el.tabIndex = 0;
    el.setAttribute('role', 'listbox');
    // A list lower than a fingertip ("( O K )") takes presses a little above and below it too.
    const reach = Math.ceil((MIN_TARGET - d.height) / 2);
    if (reach > 0) {
      el.classList.add('reach');
      el.style.setProperty('--reach', `${reach}px`);
    }
    const items = d.items.map((text, row) => {
      const item = document.createElement('div');
      item.className = 'item';
      item.textContent = text;
      item.style.height = `${d.itemHeight}px`;
      item.style.lineHeight = `${d.itemHeight}px`;
      item.setAttribute('role', 'option');
      item.addEventListener('pointerup', (event) => {
        if (event.button !== 0) return;
        el.focus();
        forward('kn_clickItem', w.name, d.name, row);
      });
      return item;
    });
    el.append(...items);
    const keys = { ArrowUp: 0, ArrowLeft: 0, ArrowDown: 1, ArrowRight: 1, Home: 2, End: 3, PageUp: 4, PageDown: 5, ' ': 6, Enter: 7 };
    el.addEventListener('keydown', (event) => {
      if (!(event.key in keys) || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      forward('kn_pressKey', w.name, d.name, keys[event.key]);
    });
    return {
      el,
      update(s) {
        items.forEach((item, row) => item.classList.toggle('selected', row === s.index));
      },
    };
  },
  svg() {
    const el = document.createElement('div');
    el.className = 'control svg';
    let shown = null;
    let lines = [];
    let nodes = null;  // the element each line of the document on show draws, where known
    const parse = (text) => new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
    return {
      el,
      update(s) {
        if (s.document === shown) return;
        const text = s.document || `<svg xmlns="${SVG_NS}"/>`;
        const next = text.split('\n');
        const changed = next.length === lines.length ? next.flatMap((line, i) => (line === lines[i] ? [] : [i])) : null;
        if (nodes && changed?.every((i) => nodes[i] && tagOf(next[i]) === nodes[i].nodeName)) {
          // Most of a step's document is as it was: only its changed lines are parsed.
          const made = parse(`<svg xmlns="${SVG_NS}">${changed.map((i) => next[i]).join('')}</svg>`).children;
          changed.forEach((i, k) => patch(nodes[i], made[k]));
        } else {
          if (el.firstChild) patch(el.firstChild, parse(text));
          else el.append(document.importNode(parse(text), true));
          nodes = lineNodes(next, el.firstChild);
        }
        shown = s.document;
        lines = next;
      },
    };
  },
  image(d) {
    if (d.resource) {
      const el = document.createElement('img');
      el.className = 'control';
      el.src = 'splash.webp';
      el.alt = '';
      el.draggable = false;
      if (!d.stretch) {
        el.style.objectFit = 'none';
        el.style.objectPosition = '0 0';
      }
      return { el, update() {} };
    }
    const el = document.createElement('canvas');
    el.className = 'control';
    el.width = d.width;
    el.height = d.height;
    return {
      el,
      update() {},
      paint(pixels, pictureWidth, left, top, right, bottom) {
        if (right <= left || bottom <= top) return;
        const width = right - left;
        const height = bottom - top;
        const rgba = M.ccall('kn_rgba', 'number', ['number', 'number', 'number', 'number', 'number', 'number'],
                             [pixels, pictureWidth, left, top, right, bottom]);
        const image = new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, rgba, width * height * 4), width, height);
        el.getContext('2d').putImageData(image, left, top);
      },
    };
  },
};

// --- Windows ----------------------------------------------------------------------------------

function mnemonic(caption) {
  const fragment = document.createDocumentFragment();
  const at = caption.indexOf('&');
  if (at < 0 || at + 1 >= caption.length) {
    fragment.append(caption);
    return { fragment, key: '' };
  }
  const u = document.createElement('u');
  u.textContent = caption[at + 1];
  fragment.append(caption.slice(0, at), u, caption.slice(at + 2));
  return { fragment, key: caption[at + 1].toLowerCase() };
}

function buildMenu(view, bar, items) {
  const menus = [];
  let open = null;

  const close = () => {
    if (!open) return;
    open.title.classList.remove('open');
    open.pop.hidden = true;
    open.pop.querySelectorAll('.menu-pop').forEach((p) => { p.hidden = true; });
    open.pop.querySelectorAll('.active').forEach((p) => p.classList.remove('active'));
    open = null;
  };

  const entries = (pop) => [...pop.children].filter((c) => c.classList.contains('menu-item'));

  // Marks the item under the pointer or the cursor and closes the submenus of the others
  // (a touch enters the item of an open submenu anew on every tap: that one stays open).
  const activate = (pop, item) => {
    entries(pop).forEach((e) => e.classList.toggle('active', e === item));
    pop.querySelectorAll(':scope > .menu-item > .menu-pop').forEach((p) => {
      if (p.parentElement !== item) p.hidden = true;
    });
  };

  const choose = (item) => {
    if (item.classList.contains('disabled')) return;
    const sub = item.querySelector(':scope > .menu-pop');
    if (sub) {
      sub.hidden = false;
      activate(sub, entries(sub)[0]);
      return;
    }
    close();
    forward('kn_trigger', view.name, item.id);
  };

  const fill = (pop, list) => {
    for (const it of list) {
      if (it.caption === '-') {
        const sep = document.createElement('div');
        sep.className = 'menu-separator';
        sep.id = it.name;
        pop.append(sep);
        continue;
      }
      const item = document.createElement('div');
      item.className = 'menu-item';
      item.id = it.name;
      const { fragment, key } = mnemonic(it.caption);
      item.append(fragment);
      item.dataset.key = key;
      item.classList.toggle('disabled', !it.enabled);
      if (it.radio) {
        item.setAttribute('role', 'menuitemradio');
        item.classList.toggle('checked', it.checked);
        item.setAttribute('aria-checked', String(it.checked));
      }
      if (it.items) {
        item.classList.add('submenu');
        const sub = document.createElement('div');
        sub.className = 'menu-pop';
        sub.hidden = true;
        fill(sub, it.items);
        item.append(sub);
      }
      item.addEventListener('pointerenter', () => activate(pop, item));
      item.addEventListener('click', (event) => {
        event.stopPropagation();
        choose(item);
      });
      pop.append(item);
    }
  };

  for (const top of items) {
    const title = document.createElement('div');
    title.className = 'menu-title';
    title.id = top.name;
    const { fragment, key } = mnemonic(top.caption);
    title.append(fragment);
    const pop = document.createElement('div');
    pop.className = 'menu-pop';
    pop.hidden = true;
    fill(pop, top.items || []);
    title.append(pop);
    const menu = { title, pop, key };
    title.addEventListener('click', (event) => {
      if (event.target !== title && !title.contains(event.target)) return;
      if (pop.contains(event.target)) return;
      if (open === menu) { close(); return; }
      close();
      open = menu;
      title.classList.add('open');
      pop.hidden = false;
    });
    menus.push(menu);
    bar.append(title);
  }

  document.addEventListener('pointerdown', (event) => {
    if (open && !bar.contains(event.target)) close();
  });
  // As on the desktop, a click on the menus leaves the focus where it is: the entry being
  // typed in keeps it, and a window the menu opens gives it back there.
  bar.addEventListener('mousedown', (event) => event.preventDefault());
  // The keys of the old menus: Alt and the mnemonic open a menu, the arrows move, Enter or
  // the item's mnemonic chooses, Escape closes.
  document.addEventListener('keydown', (event) => {
    if (held || view.el.hidden) return;
    const key = event.key.toLowerCase();
    if (event.altKey && !open) {
      const menu = menus.find((m) => m.key === key);
      if (!menu) return;
      event.preventDefault();
      open = menu;
      menu.title.classList.add('open');
      menu.pop.hidden = false;
      activate(menu.pop, entries(menu.pop)[0]);
      return;
    }
    if (!open) return;
    // The innermost open menu.
    let pop = open.pop;
    for (;;) {
      const sub = [...pop.querySelectorAll(':scope > .menu-item > .menu-pop')].find((p) => !p.hidden);
      if (!sub) break;
      pop = sub;
    }
    const list = entries(pop);
    const current = list.findIndex((e) => e.classList.contains('active'));
    event.preventDefault();
    if (event.key === 'Escape') {
      if (pop === open.pop) close();
      else pop.hidden = true;
    } else if (event.key === 'ArrowDown') {
      activate(pop, list[(current + 1) % list.length]);
    } else if (event.key === 'ArrowUp') {
      activate(pop, list[(current - 1 + list.length) % list.length]);
    } else if (event.key === 'ArrowRight' && current >= 0 && list[current].querySelector('.menu-pop')) {
      choose(list[current]);
    } else if (event.key === 'ArrowLeft' && pop !== open.pop) {
      pop.hidden = true;
    } else if (event.key === 'Enter' && current >= 0) {
      choose(list[current]);
    } else {
      const item = list.find((e) => e.dataset.key === key);
      if (item) choose(item);
    }
  });
  return {
    setState(name, enabled, checked) {
      const item = document.getElementById(name);
      if (!item) return;
      item.classList.toggle('disabled', !enabled);
      if (item.getAttribute('role') !== 'menuitemradio') return;
      item.classList.toggle('checked', checked);
      item.setAttribute('aria-checked', String(checked));
    },
  };
}

function buildWindow(id, d) {
  const el = document.createElement('div');
  // (its kind decides, on a narrow screen, whether it covers the screen: style.css)
  el.className = `window ${d.kind}`;
  el.id = d.name;
  el.hidden = true;
  el.style.display = 'none';
  const view = { id, name: d.name, kind: d.kind, caption: d.caption, el, controls: new Map(), timers: new Map(), shownBefore: false, raise: 0 };
  // A window clicked anywhere comes to the front, as a window manager brings it.
  el.addEventListener('pointerdown', () => raise(view), { capture: true });
  el.setAttribute('role', d.kind === 'dialog' ? 'dialog' : 'region');
  if (d.caption) el.setAttribute('aria-label', d.caption);
  const frameless = d.kind === 'splash';
  if (frameless) {
    el.classList.add('frameless');
  } else {
    const title = document.createElement('div');
    title.className = 'titlebar';
    title.textContent = d.caption;
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'close';
    close.id = `${d.name}Close`;
    close.textContent = '×';
    close.setAttribute('aria-label', pageText('閉じる'));
    // The frame's button, as on the desktop, is for the pointer: Tab visits the window's own
    // controls, and its own buttons (or Escape, where the window takes it) close it.
    close.tabIndex = -1;
    close.addEventListener('click', () => forward('kn_close', d.name));
    title.append(close);
    el.append(title);
    makeDraggable(el, title);
  }
  if (d.items && d.items.length) {
    const bar = document.createElement('div');
    bar.className = 'menubar';
    bar.id = 'MainMenu1';
    el.append(bar);
    view.menu = buildMenu(view, bar, d.items);
  }
  const client = document.createElement('div');
  client.className = 'client';
  client.style.width = `${d.width}px`;
  client.style.height = `${d.height}px`;
  el.append(client);

  for (const c of d.controls) {
    const control = builders[c.kind](c, view);
    control.el.id = c.name;
    control.desc = c;
    const parent = c.parent ? view.controls.get(c.parent).el : client;
    parent.append(control.el);
    view.controls.set(c.name, control);
    applyState(control, c);
    if (c.pixels !== undefined) control.paint(c.pixels, c.width, 0, 0, c.width, c.height);
  }
  // Tab visits the controls in the window's order; a read-only result is passed over, as on
  // the desktop, and a click (or a screen reader's reading of the window) still reaches it.
  d.tabOrder.forEach((name, i) => {
    const control = view.controls.get(name);
    const focusable = control &&
      ['edit', 'button', 'memo', 'list', 'check', 'track', 'combo'].includes(control.desc.kind);
    if (control && ['image', 'svg'].includes(control.desc.kind)) {
      // A picture takes its place once it has something to tell (pictureTabStop).
      control.tabRank = i + 1;
      pictureTabStop(control, control.state.description);
    }
    if (!focusable) return;
    const readOnlyResult = control.desc.kind === 'edit' && control.desc.readOnly;
    (control.focusable ?? control.el).tabIndex = readOnlyResult ? -1 : i + 1;
  });
  // The window's own keys, wherever the focus is in it; the record decides what they do.
  el.addEventListener('keydown', (event) => {
    const key = WINDOW_KEYS[event.key];
    if (key === undefined || held) return;
    // The innermost control holding the focus: a group box holds its entries, and comes first.
    const focused = [...view.controls.values()].findLast((c) => c.el.contains(document.activeElement) ||
                                                            c.focusable === document.activeElement);
    if (!heapCall('kn_windowKey', 'number', [d.name, key, focused?.desc.name ?? ''])) return;
    event.preventDefault();
    sync();
  });
  stage.append(el);
  return view;
}

function applyState(control, s) {
  // The state as last shown (a picture's words among it).
  control.state = { ...control.state, ...s };
  applyCommon(control, s);
  control.update(s);
  if (s.description !== undefined) pictureTabStop(control, s.description);
}

// A picture with words (what it shows, told by its record; nameEntries hangs them on it) is a
// stop for Tab in its window's order, so that a keyboard user can reach it and hear them; one
// with nothing to tell is no stop.
function pictureTabStop(control, description) {
  const { el } = control;
  if (!['image', 'svg'].includes(control.desc.kind) || control.desc.resource) return;
  if (description && control.tabRank) el.tabIndex = control.tabRank;
  else el.removeAttribute('tabindex');
}

function makeDraggable(el, handle) {
  handle.addEventListener('pointerdown', (event) => {
    if (event.target !== handle) return;
    const startX = event.clientX;
    const startY = event.clientY;
    const left = el.offsetLeft;
    const top = el.offsetTop;
    const scale = currentScale;
    const move = (e) => {
      el.style.left = `${left + (e.clientX - startX) / scale}px`;
      el.style.top = `${top + (e.clientY - startY) / scale}px`;
    };
    const up = () => {
      handle.removeEventListener('pointermove', move);
      handle.removeEventListener('pointerup', up);
    };
    handle.setPointerCapture(event.pointerId);
    handle.addEventListener('pointermove', move);
    handle.addEventListener('pointerup', up);
  });
}

// --- Fitting the windows to the screen -----------------------------------------------------

let currentScale = 1;
const MARGIN = 8;  // around the main window, in its own pixels
// The main window is shown whole, shrunk to the screen, down to this scale; below it (a phone)
// its text would be too small to read, so it is fitted to the width alone and the page
// scrolls down to the rest.
const LEAST_WHOLE_SCALE = 0.75;
// Dialogs stay above the other windows, as the desktop keeps them above the window they
// belong to.
const DIALOG_LAYER = 1e6;

const shownViews = () => [...windows.values()].filter((v) => !v.el.hidden);

// A narrow screen's layout (style.css says when) arranges the windows for the width at their
// own scale.
const narrowLayout = () =>
  getComputedStyle(document.documentElement).getPropertyValue('--layout').trim() === 'narrow';

function fit() {
  const main = [...windows.values()].find((v) => v.kind === 'main');
  if (!main) return;
  if (narrowLayout()) {
    currentScale = 1;
    stage.style.transform = '';
    sizeStage();
    return;
  }
  const width = main.el.offsetWidth || 780;
  const height = main.el.offsetHeight || 552;
  const whole = Math.min(innerWidth / (width + MARGIN), innerHeight / (height + MARGIN));
  let scale = whole >= 1 ? Math.max(1, Math.floor(whole * 4) / 4) : whole;
  if (scale < LEAST_WHOLE_SCALE) scale = Math.min(1, innerWidth / (width + MARGIN));
  // Every window on show fits across the screen: nothing is reached by panning sideways.
  const widest = Math.max(width, ...shownViews().map((v) => v.el.offsetWidth));
  currentScale = Math.min(scale, innerWidth / (widest + MARGIN));
  stage.style.transform = currentScale === 1 ? '' : `scale(${currentScale})`;
  sizeStage();
}

// The stage covers the screen, and reaches down to the lowest window so that the page scrolls
// to it; across, scaled, it is never wider than the screen.
function sizeStage() {
  const bottom = Math.max(0, ...shownViews().map((v) => v.el.offsetTop + v.el.offsetHeight + MARGIN / 2));
  stage.style.width = `${Math.floor(innerWidth / currentScale)}px`;
  stage.style.height = `${Math.floor(Math.max(innerHeight / currentScale, bottom))}px`;
}

function centre(view) {
  const width = view.el.offsetWidth;
  const height = view.el.offsetHeight;
  const areaWidth = innerWidth / currentScale;
  const areaHeight = innerHeight / currentScale;
  view.el.style.left = `${Math.max(0, Math.round((areaWidth - width) / 2))}px`;
  view.el.style.top = `${Math.max(0, Math.round((areaHeight - height) / 2))}px`;
  sizeStage();
}

function raise(view) {
  view.el.style.zIndex = String(++zTop + (view.kind === 'dialog' ? DIALOG_LAYER : 0));
}

function showWindow(view, visible) {
  if (!visible) {
    if (!view.el.hidden) {
      const hadFocus = view.el.contains(document.activeElement);
      view.el.hidden = true;
      view.el.style.display = 'none';
      if (view.kind === 'main') {
        ended();
        return;
      }
      fit();
      if (hadFocus || document.activeElement === document.body) focusBack(view);
    }
    return;
  }
  if (view.el.hidden) {
    view.el.hidden = false;
    view.el.style.display = '';
    if (!view.shownBefore) {
      fit();
      centre(view);
      view.shownBefore = true;
    } else {
      fit();
    }
    // A window opened from another takes the focus, and gives it back when it closes.
    if (view.kind !== 'main' && view.kind !== 'splash') {
      const from = document.activeElement;
      view.returnFocus = from && from !== document.body && !view.el.contains(from) ? from : null;
      focusPending = view;
    }
  }
  raise(view);
}

// --- The keyboard within a window ---------------------------------------------------------

let focusPending = null;  // a window just opened, focused once its controls are shown

const isShown = (el) => el.getClientRects().length > 0 && !el.closest('[hidden]');

// The controls Tab visits in a window, in the order it visits them.
function focusables(view) {
  const all = [...view.el.querySelectorAll('button, input, select, textarea, [tabindex]')]
    .filter((el) => el.tabIndex >= 0 && !el.disabled && isShown(el) && !el.closest('.menu-pop'));
  const rank = (el) => (el.tabIndex > 0 ? el.tabIndex : Infinity);
  return all.map((el, i) => [el, i]).sort(([a, i], [b, j]) => rank(a) - rank(b) || i - j).map(([el]) => el);
}

// The window the keyboard works in: the one holding the focus, or else the one in front.
function activeView() {
  const shown = shownViews().filter((v) => v.kind !== 'splash');
  return shown.find((v) => v.el.contains(document.activeElement)) ??
    shown.sort((a, b) => Number(b.el.style.zIndex) - Number(a.el.style.zIndex))[0];
}

// Into a window just opened: a dialog's default button, else its first control in Tab's order.
function focusInto(view) {
  const byDefault = [...view.controls.values()].find((c) => c.desc.default && isShown(c.el) && !c.el.disabled);
  const target = byDefault?.el ?? focusables(view)[0];
  target?.focus({ preventScroll: true });
}

// Back to where the focus was before a window opened, or into the window now in front.
function focusBack(view) {
  const back = view.returnFocus;
  view.returnFocus = null;
  if (back && back.isConnected && isShown(back) && !back.disabled) {
    back.focus({ preventScroll: true });
    return;
  }
  const front = activeView();
  if (front) focusInto(front);
}

// Tab and Shift+Tab go round the controls of one window, never into a window behind it.
document.addEventListener('keydown', (event) => {
  if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
  if (document.getElementById('MessageBox').open) {
    // Its one button keeps the focus: the browser would pass it on to its own toolbar.
    event.preventDefault();
    document.getElementById('MessageOK').focus();
    return;
  }
  if (held) return;
  const view = activeView();
  if (!view) return;
  const list = focusables(view);
  event.preventDefault();
  if (!list.length) return;
  const at = list.indexOf(document.activeElement);
  const step = event.shiftKey ? -1 : 1;
  const next = at < 0 ? (event.shiftKey ? list[list.length - 1] : list[0]) : list[(at + step + list.length) % list.length];
  next.focus();
});

// Escape with the focus nowhere (after a click on a window's background) still reaches the
// window in front; the record says whether it closes.
document.addEventListener('keydown', (event) => {
  if (event.key !== 'Escape' || held || document.activeElement !== document.body) return;
  if (document.querySelector('.menu-title.open')) return;
  const view = activeView();
  if (!view || !heapCall('kn_windowKey', 'number', [view.name, WINDOW_KEYS.Escape, ''])) return;
  event.preventDefault();
  sync();
});

// --- Names for assistive technology ------------------------------------------------------

// What a screen reader hears of each control is decided from the records (form/Access.h, read
// through kn_accessNames), as the desktop's accessibility decides it: an entry is named by the
// label in front of it with its unit in words, a result by its row and column with its value,
// a list, a memo or a picture by what it holds. Labels move and hide as the analysis changes,
// so the names are asked for anew after every change. Labels and buttons are read by their
// own text; the frames are drawing only.
function nameEntries(view) {
  const names = query('kn_accessNames', [view.name], ['string']);
  for (const c of view.controls.values()) {
    const access = names[c.desc.name];
    const kind = c.desc.kind;
    if (!access || !['edit', 'combo', 'track', 'memo', 'list', 'svg', 'image', 'group'].includes(kind)) continue;
    const target = c.focusable ?? c.el;
    if (kind === 'image' && c.desc.resource) {
      if (target.alt !== access.name) target.alt = access.name;
      continue;
    }
    // A read-only memo is text to read; a picture is one image with a name.
    const role = { memo: c.desc.readOnly ? 'document' : null, svg: 'img', image: 'img', group: 'group' }[kind];
    if (role && target.getAttribute('role') !== role) target.setAttribute('role', role);
    if (target.getAttribute('aria-label') !== access.name) target.setAttribute('aria-label', access.name);
    describe(view, c, target, access.description);
  }
}

// --- Language ------------------------------------------------------------------------------

const LANGUAGE_KEY = 'kerunamo.language';

// The language the user chose in the windows, remembered by the browser: "ja", "en" or "".
function chosenLanguage() {
  try {
    return localStorage.getItem(LANGUAGE_KEY) ?? '';
  } catch {
    return '';  // storage refused (a private window): the browser's language decides
  }
}

function rememberLanguage(code) {
  try {
    localStorage.setItem(LANGUAGE_KEY, code);
  } catch {
    // Not kept: the next visit starts in the browser's language.
  }
}

const languageTag = () => navigator.language || '';

// A text of the page's own, from the compiled catalogue.
const pageText = (japanese) => heapCall('kn_text', 'string', [japanese]);

// What the page says outside the windows, and the language it tells screen readers.
function showLanguage() {
  document.documentElement.lang = M.ccall('kn_language', 'string', [], []);
  document.title = pageText('ケルナモ');
  document.getElementById('EndedText').textContent = pageText('ケルナモを終了しました。');
  document.getElementById('Restart').textContent = pageText('もう一度開く');
}

// The windows speak another language: every caption, list and menu is built anew from the
// records, which keep their state; the focus goes back where it was.
function rebuildInLanguage() {
  const focusId = document.activeElement?.id;
  for (const view of windows.values()) {
    for (const t of view.timers.values()) t.stop();
    view.el.remove();
  }
  windows.clear();
  call('kn_forgetShown');
  showLanguage();
  sync();
  fit();
  for (const view of windows.values()) {
    if (view.kind !== 'main') continue;
    if (!view.el.hidden) centre(view);
    view.el.setAttribute('data-ready', '');
  }
  if (focusId) document.getElementById(focusId)?.focus();
}

// A description (a picture's numbers in words) hangs on the element through a hidden text.
function describe(view, control, target, description) {
  const id = `${view.name}-${control.desc.name}-description`;
  let text = document.getElementById(id);
  if (!description) {
    if (text) {
      text.remove();
      target.removeAttribute('aria-describedby');
    }
    return;
  }
  if (!text) {
    text = document.createElement('span');
    text.id = id;
    text.hidden = true;
    view.el.append(text);
    target.setAttribute('aria-describedby', id);
  }
  if (text.textContent !== description) text.textContent = description;
}

// Says a window's announcement once (a report arrived; its notice blinks, which is not said
// again). The live region is emptied first, so that the same words said twice are heard twice.
// Counted by window name, so that a window built anew in another language says nothing again.
const announcedBy = new Map();
function announce(view, change) {
  if (!change.announced || change.announced === announcedBy.get(view.name)) return;
  announcedBy.set(view.name, change.announced);
  const region = document.getElementById('Announcer');
  region.textContent = '';
  setTimeout(() => { region.textContent = change.announcement; }, 100);
}

function ended() {
  stage.hidden = true;
  document.getElementById('Ended').hidden = false;
}

// --- Mirroring ----------------------------------------------------------------------------------

function sync() {
  if (held) return;
  let newLanguage = false;
  const alive = query('kn_windows', []);
  const ids = new Set(alive.map((w) => w.id));
  for (const [id, view] of windows) {
    if (ids.has(id)) continue;
    for (const t of view.timers.values()) t.stop();
    view.el.remove();
    windows.delete(id);
  }
  // The windows whose names may have changed: those built or changed now. The others' are
  // not asked for again at every step of another's slider.
  const touched = new Set();
  for (const w of alive) {
    if (!windows.has(w.id)) touched.add(windows.set(w.id, buildWindow(w.id, query('kn_describeWindow', [w.id]))).get(w.id));
  }
  for (const change of query('kn_changes', [])) {
    const into = windows.get(change.window ?? change.windowState);
    if (into) touched.add(into);
    if (change.language !== undefined) {
      newLanguage = true;
    } else if (change.control !== undefined) {
      const control = windows.get(change.window)?.controls.get(change.control);
      if (control) applyState(control, change);
    } else if (change.picture !== undefined) {
      windows.get(change.window)?.controls.get(change.picture)
        ?.paint(change.pixels, change.pictureWidth, change.left, change.top, change.right, change.bottom);
    } else if (change.menu !== undefined) {
      for (const view of windows.values()) view.menu?.setState(change.menu, change.enabled, change.checked);
    } else if (change.timer !== undefined) {
      const view = windows.get(change.window);
      if (!view) continue;
      const old = view.timers.get(change.timer);
      if (!change.enabled) {
        if (old) old.stop();
        view.timers.delete(change.timer);
      } else if (!old || old.period !== change.period) {
        // A new period; enabling a running timer starts none, so it runs on.
        if (old) old.stop();
        const stop = every(change.interval, () => forward('kn_tick', view.name, change.timer));
        view.timers.set(change.timer, { stop, period: change.period });
      }
    } else if (change.windowState !== undefined) {
      const view = windows.get(change.windowState);
      if (view) {
        showWindow(view, change.visible);
        announce(view, change);
      }
    }
  }
  for (const view of touched) nameEntries(view);
  if (newLanguage) {
    rebuildInLanguage();
    return;
  }
  if (focusPending) {
    const view = focusPending;
    focusPending = null;
    if (!view.el.hidden) focusInto(view);
  }
}

// A timer's periods, until the function returned is called. A period of no time ends once the
// frame after it is painted: what the handler before it drew is on screen first.
function every(ms, tick) {
  if (ms) {
    const id = setInterval(tick, ms);
    return () => clearInterval(id);
  }
  let live = true;
  const next = () => requestAnimationFrame(() => setTimeout(() => { if (live) { tick(); next(); } }));
  next();
  return () => { live = false; };
}

// --- The host's side in the page ---------------------------------------------------------------

const dialog = document.getElementById('MessageBox');

function showMessage(kind, caption, text) {
  // The window behind shows the state the handler had reached; what it does after the
  // message appears once the box is closed.
  sync();
  held = true;
  document.getElementById('MessageCaption').textContent = caption;
  document.getElementById('MessageText').textContent = text;
  document.getElementById('MessageIcon').className = `icon ${['warning', 'error', 'information'][kind]}`;
  dialog.showModal();
  messageOK.focus();
}

// What the handler did after the message shows in the same task as the box closes: the
// 'close' event comes a task later, and the window would show, for that moment, a state the
// program is no longer in.
function released() {
  if (!held) return;
  held = false;
  sync();
}
dialog.addEventListener('close', released);
const messageOK = document.getElementById('MessageOK');
messageOK.addEventListener('click', () => {
  dialog.close();
  released();
});
// The box has one button and Enter presses it, wherever in the page the last click went: a
// click beside the button keeps the focus on it, and Enter with the focus elsewhere still
// reaches it.
dialog.addEventListener('mousedown', (event) => {
  if (event.target !== messageOK) event.preventDefault();
});
document.addEventListener('keydown', (event) => {
  if (!dialog.open || event.key !== 'Enter' || event.target === messageOK) return;
  event.preventDefault();
  messageOK.focus();
  messageOK.click();
}, true);
document.getElementById('Restart').addEventListener('click', () => location.reload());

// Downloads: the browser asks where a file goes and never writes over one without asking.
function download(name, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function toPng(canvas, name) {
  canvas.toBlob((blob) => download(name, blob), 'image/png');
}

// `scale` 0: the content as it is; 1 or 2: the SVG document drawn as PNG at that many times its
// size.
function save(name, content, scale) {
  if (!scale) {
    const type = name.endsWith('.svg') ? 'image/svg+xml' : name.endsWith('.csv') ? 'text/csv' : 'text/plain';
    download(name, new Blob([content], { type: `${type};charset=utf-8` }));
    return;
  }
  // The SVG drawn anew on a canvas of its size times the scale, white behind it.
  const image = new Image();
  image.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth * scale;
    canvas.height = image.naturalHeight * scale;
    const g = canvas.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.drawImage(image, 0, 0, canvas.width, canvas.height);
    toPng(canvas, name);
    URL.revokeObjectURL(image.src);
  };
  image.src = URL.createObjectURL(new Blob([content], { type: 'image/svg+xml' }));
}

// Pixels the program composed, R, G, B, A bytes row by row, saved as PNG.
function saveImage(name, rgba, width, height) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
  toPng(canvas, name);
}

// The clipboard API is missing outside a secure context and may refuse without the page's
// focus; the older copy command on a hidden text area still reaches the clipboard then.
function copyText(text) {
  const byCommand = () => {
    const focused = document.activeElement;
    const area = document.createElement('textarea');
    area.value = text;
    area.readOnly = true;
    area.style.cssText = 'position:fixed;top:0;left:0;opacity:0';
    document.body.append(area);
    area.select();
    let copied = false;
    try {
      copied = document.execCommand('copy');
    } catch {
      copied = false;
    }
    area.remove();
    focused?.focus?.({ preventScroll: true });
    return copied;
  };
  // The copy command answers at once, so the window can say whether the text was copied; the
  // clipboard API is tried only where the command fails, and its late refusal is then only
  // logged.
  if (byCommand()) return true;
  if (!navigator.clipboard?.writeText) return false;
  navigator.clipboard.writeText(text).catch(() => console.warn('The text could not be copied to the clipboard.'));
  return true;
}

function systemName() {
  // Only what the browser itself says of the system it runs on.
  return (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || '';
}

function firstLine(text, insertedUpTo) {
  const encoder = new TextEncoder();
  const bytes = encoder.encode(insertedUpTo).length;
  // Two ints in: the cursor in bytes; out: the cursor and the length of the kept text, which
  // may hold a NUL and so is read by its length, not up to its first zero byte.
  const out = M._malloc(8);
  M.HEAP32[out >> 2] = bytes;
  try {
    const kept = heapCall('kn_firstLine', 'number', [text, M.lengthBytesUTF8(text), out]);
    const cursorBytes = M.HEAP32[out >> 2];
    const keptBytes = M.HEAPU8.slice(kept, kept + M.HEAP32[(out >> 2) + 1]);
    const decoder = new TextDecoder();
    return [decoder.decode(keptBytes), decoder.decode(keptBytes.slice(0, cursorBytes)).length];
  } finally {
    M._free(out);
  }
}

// --- Start -------------------------------------------------------------------------------------

addEventListener('resize', () => {
  fit();
  // The main window stays in the middle of the screen it fills.
  for (const view of windows.values()) if (view.kind === 'main' && !view.el.hidden) centre(view);
});

// The page that an older build's worker served takes a new build as soon as its worker has
// kept every file: it reloads once, unless the user has begun (a click, a key, a message
// open), in which case what they have stays and the next visit opens the new build. A page
// that no worker served (the first visit) came from the server and is the newest already.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  const servedByOlder = navigator.serviceWorker.controller !== null;
  let begun = false;
  for (const type of ['pointerdown', 'keydown', 'input']) {
    addEventListener(type, () => { begun = true; }, {capture: true, once: true});
  }
  let reloading = false;
  const takeNewBuild = () => {
    if (!servedByOlder || begun || held || reloading) return;
    reloading = true;
    location.reload();
  };
  // However the timing falls, one of these tells that a newer worker took over: its message
  // (which waits for this listener), the change of controller, or, found on asking, a worker
  // in charge other than the one that served this page.
  navigator.serviceWorker.addEventListener('message', (event) => {
    if (event.data?.kerunamo === 'new-build') takeNewBuild();
  });
  navigator.serviceWorker.startMessages();
  navigator.serviceWorker.addEventListener('controllerchange', takeNewBuild);
  const servedBy = navigator.serviceWorker.controller;
  const replaced = (registration) => {
    if (servedBy && registration.active && registration.active !== servedBy) takeNewBuild();
  };
  // Registering again is how each load asks the server whether the site has changed.
  navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'})
    .then(async (registration) => {
      replaced(registration);
      await registration.update();
      replaced(registration);
    })
    .catch(() => {});
}

// The faces and the compiled windows load side by side, so that a result that needs the
// narrow face shows at once.
[, , , M] = await Promise.all([
  // (the window face twice: its symbol face loads only for a text that needs it)
  document.fonts.load(`12px ${FONT}`), document.fonts.load(`12px ${FONT}`, 'ε⁻'),
  document.fonts.load(`8px ${NARROW_FACE}`), createKerunamo(),
]);
M.kerunamo = { showMessage, systemName, sync, save, saveImage, copyText, chosenLanguage, languageTag, rememberLanguage };
textFit = query('kn_textFit');
await M.ccall('kn_start', null, ['number'], [1], { async: true });
showLanguage();
sync();
fit();
for (const view of windows.values()) if (view.kind === 'main' && !view.el.hidden) centre(view);
for (const view of windows.values()) if (view.kind === 'main') view.el.setAttribute('data-ready', '');
