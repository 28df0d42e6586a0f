// The page's keyboard and mouse as the program takes them. A keydown becomes the bytes a
// terminal (xterm) sends for that key, so that the program's own key decoder, the one the
// terminal back end uses, makes them PC keys; a mouse event becomes the program's MouseEvent.

const CSI = '\x1b[';
const LetterFinal = {ArrowUp: 'A', ArrowDown: 'B', ArrowRight: 'C', ArrowLeft: 'D', Home: 'H', End: 'F'};
const Ss3Final = {F1: 'P', F2: 'Q', F3: 'R', F4: 'S'};
const TildeNumber = {
  Insert: 2, Delete: 3, PageUp: 5, PageDown: 6,
  F5: 15, F6: 17, F7: 18, F8: 19, F9: 20, F10: 21, F11: 23, F12: 24,
};

// xterm's modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4; 0 when none is held.
function modifierParameter(event) {
  const bits = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
  return bits === 0 ? 0 : 1 + bits;
}

// The terminal's bytes for a keydown, as a string of UTF-16 characters (the printable ones
// still to be encoded as UTF-8), or null for a key that is not one of the program's.
export function terminalBytes(event) {
  const key = event.key;
  const modifier = modifierParameter(event);
  if (key in LetterFinal) {
    return modifier ? `${CSI}1;${modifier}${LetterFinal[key]}` : CSI + LetterFinal[key];
  }
  if (key in Ss3Final) return modifier ? `${CSI}1;${modifier}${Ss3Final[key]}` : '\x1bO' + Ss3Final[key];
  if (key in TildeNumber) return `${CSI}${TildeNumber[key]}${modifier ? ';' + modifier : ''}~`;
  switch (key) {
    case 'Enter': return '\r';
    case 'Escape': return '\x1b';
    case 'Backspace': return '\x7f';
    case 'Tab': return event.shiftKey ? CSI + 'Z' : '\t';
    default: break;
  }
  // Alt with a letter is Esc and the letter together, as a terminal sends it; the letter is the
  // key's own whatever the layout makes of Alt with it (event.code), and its case does not count.
  const letterKey = /^Key([A-Z])$/.exec(event.code ?? '');
  if (event.altKey && !event.ctrlKey && !event.metaKey && letterKey) return '\x1b' + letterKey[1].toLowerCase();
  if ([...key].length !== 1 || event.altKey || event.metaKey) return null;
  if (event.ctrlKey) {
    const code = key.toUpperCase().charCodeAt(0);
    // Ctrl with @, A-Z, [, \, ], ^ and _ gives the control codes 00h-1Fh.
    return code >= 0x40 && code <= 0x5f ? String.fromCharCode(code & 0x1f) : null;
  }
  return key;
}

const encoder = new TextEncoder();

export function keyItem(event) {
  const bytes = terminalBytes(event);
  return bytes === null ? null : {bytes: encoder.encode(bytes)};
}

// Text typed on a soft keyboard or pasted: one item for each character, as if typed one by one
// (so the program takes them as its key queue has room); a line break is Enter, and a CR LF
// pair one Enter. Other control characters are no typed text and are left out.
export function textItems(text) {
  const items = [];
  for (const character of text.replace(/\r\n?/g, '\n')) {
    if (character === '\n') items.push({bytes: encoder.encode('\r')});
    else if (character === '\t' || (character.codePointAt(0) >= 0x20 && character !== '\x7f')) {
      items.push({bytes: encoder.encode(character)});
    }
  }
  return items;
}

// The program's mouse actions and buttons (platform/base/mouse.h).
export const MouseAction = {Press: 0, Release: 1, Drag: 2, WheelUp: 3, WheelDown: 4};
export const MouseButton = {Left: 0, Middle: 1, Right: 2, None: 3};

function mouseModifiers(event) {
  return (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
}

// A mouse item at the 1-based cell (x, y).
export function mouseItem(action, button, cell, event) {
  return {mouse: [action, button, cell.x, cell.y, mouseModifiers(event)]};
}

// Browsers number the buttons as the program does: 0 left, 1 middle, 2 right.
export function mouseButtonOf(event) {
  return event.button >= 0 && event.button <= 2 ? event.button : null;
}
