// Starts demoshell on the page, passes it the keys, typed and pasted text and the mouse, and
// offers a new start once it has ended. The display (colour or monochrome) is chosen before a
// start: ?display=mono.
import {BackendLink, sound} from './backend_link.js';
import {keyItem, textItems, mouseItem, mouseButtonOf, MouseAction, MouseButton} from './keys.js';
import {Columns, Rows, Screen} from './screen.js';
import {ScreenReader} from './screen_reader.js';

const screenElement = document.getElementById('screen');
const endedElement = document.getElementById('ended');
const displayChoice = document.getElementById('display');
const soundChoice = document.getElementById('sound');
const keyRow = document.getElementById('key-row');
const screen = new Screen(screenElement, new ScreenReader(document.getElementById('screen-text'),
                                                         document.getElementById('screen-news')));
let link = null;
let heldButton = null;
let lastCell = null;
let leaving = false;  // the page is being left on purpose: no question before it goes

// On touch devices the soft keyboard is raised by a text input that has the focus: a hidden one
// under the cursor (where the keyboard's suggestions and the page's scrolling look), whose typed
// text becomes keys. A row of keys the soft keyboard lacks stands under the screen.
const touchDevice = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
const typing = document.createElement('textarea');
typing.id = 'typing';
typing.setAttribute('aria-hidden', 'true');
typing.tabIndex = -1;
for (const [name, value] of [['autocapitalize', 'off'], ['autocomplete', 'off'], ['autocorrect', 'off'],
                             ['spellcheck', 'false']]) {
  typing.setAttribute(name, value);
}
screenElement.parentElement.appendChild(typing);
if (touchDevice) document.body.classList.add('touch');

function monochromeChosen() { return new URLSearchParams(location.search).get('display') === 'mono'; }

function running() { return link !== null && link.endedStatus === undefined; }

// Where the cells lie in the screen's frame, which holds the hidden input and the selection: the
// screen's corner and a cell's size, in CSS pixels.
function cellLayout() {
  const box = screenElement.getBoundingClientRect();
  const frame = screenElement.parentElement.getBoundingClientRect();
  return {left: box.left - frame.left, top: box.top - frame.top, width: box.width / Columns, height: box.height / Rows};
}

// The hidden input over the cursor's cell.
function placeTyping(cursor) {
  const cells = cellLayout();
  const x = cursor.visible ? cursor.x : 1, y = cursor.visible ? cursor.y : 1;
  typing.style.left = `${cells.left + (x - 1) * cells.width}px`;
  typing.style.top = `${cells.top + (y - 1) * cells.height}px`;
  typing.style.width = `${cells.width}px`;
  typing.style.height = `${cells.height}px`;
}

// The keys are the program's: on touch devices through the hidden input, so the soft keyboard
// comes up.
function focusScreen() {
  if (touchDevice) {
    if (link !== null) placeTyping(link.cursor);
    typing.focus({preventScroll: true});
  } else {
    screenElement.focus({preventScroll: true});
  }
}

// A selection of cells for copying as text: Shift with the left button dragged over the screen
// (a plain drag is the program's mouse), from one cell to another along the rows, as terminals
// select. Ctrl+C or Ctrl+Ins copies it while there is one (and only then is Ctrl+C no key).
const selectionElement = document.createElement('div');
selectionElement.id = 'selection';
screenElement.parentElement.appendChild(selectionElement);
let selection = null;  // {from, to} cells, 1-based, in the order they were chosen
let selecting = false;

function orderedSelection() {
  const {from, to} = selection;
  return from.y < to.y || (from.y === to.y && from.x <= to.x) ? [from, to] : [to, from];
}

function showSelection() {
  selectionElement.textContent = '';
  if (selection === null) return;
  const [first, last] = orderedSelection();
  const cells = cellLayout();
  for (let y = first.y; y <= last.y; ++y) {
    const left = y === first.y ? first.x : 1, right = y === last.y ? last.x : Columns;
    const part = document.createElement('div');
    part.style.left = `${cells.left + (left - 1) * cells.width}px`;
    part.style.top = `${cells.top + (y - 1) * cells.height}px`;
    part.style.width = `${(right - left + 1) * cells.width}px`;
    part.style.height = `${cells.height}px`;
    selectionElement.appendChild(part);
  }
}

function clearSelection() {
  selection = null;
  selecting = false;
  showSelection();
}

// The selected cells' text: a line for each row, without the spaces that end it.
function selectedText() {
  const [first, last] = orderedSelection();
  const rows = screen.rowsText();
  const lines = [];
  for (let y = first.y; y <= last.y; ++y) {
    const cells = [...rows[y - 1]];
    const left = y === first.y ? first.x : 1, right = y === last.y ? last.x : cells.length;
    lines.push(cells.slice(left - 1, right).join('').replace(/\s+$/u, ''));
  }
  return lines.join('\n');
}

function isCopyKey(event) {
  return event.ctrlKey && !event.altKey && !event.metaKey &&
         (event.key === 'c' || event.key === 'C' || event.key === 'Insert');
}

document.addEventListener('copy', event => {
  if (selection === null || !event.clipboardData) return;
  event.clipboardData.setData('text/plain', selectedText());
  event.preventDefault();
});

function screenHasFocus(target) {
  return target === screenElement || target === typing || target === document.body ||
         target === document.documentElement;
}

function showEnded(status, report) {
  document.getElementById('ended-status').textContent = String(status);
  document.getElementById('ended-report').textContent = report;
  endedElement.hidden = false;
  document.getElementById('start-again').focus();
}

function start() {
  endedElement.hidden = true;
  const monochrome = monochromeChosen();
  screen.setMonochrome(monochrome);
  link = new BackendLink(screen, monochrome, (status, report) => {
    link.endedStatus = status;
    showEnded(status, report);
  });
  if (touchDevice) link.afterPresent = placeTyping;
  window.velkarnLink = link;
  focusScreen();
  createDemoshell({velkarnPage: link});
}

function give(items) {
  if (!running()) return;
  sound.enable();
  for (const item of items) link.give(item);
}

// Ctrl+] gives the focus back to the page's controls (Tab itself is the program's key).
function isLeaveKey(event) {
  return event.ctrlKey && !event.altKey && !event.metaKey && (event.key === ']' || event.code === 'BracketRight');
}

// Ctrl+V and Shift+Ins paste: the browser's paste event brings the text (see 'paste' below).
function isPasteKey(event) {
  const v = event.key === 'v' || event.key === 'V' || event.code === 'KeyV';
  return ((event.ctrlKey || event.metaKey) && !event.altKey && v) ||
         (event.shiftKey && !event.ctrlKey && !event.altKey && event.key === 'Insert');
}

document.addEventListener('keydown', event => {
  if (!running() || !screenHasFocus(event.target)) return;
  if (isLeaveKey(event)) {
    event.preventDefault();
    displayChoice.focus();
    return;
  }
  if (isPasteKey(event)) return;
  if (selection !== null && isCopyKey(event)) {
    event.preventDefault();
    document.execCommand('copy');
    clearSelection();
    return;
  }
  const item = keyItem(event);
  if (item === null) return;
  event.preventDefault();
  clearSelection();
  give([item]);
});

document.addEventListener('paste', event => {
  if (!running() || !screenHasFocus(event.target)) return;
  event.preventDefault();
  give(textItems(event.clipboardData ? event.clipboardData.getData('text/plain') : ''));
});

// What the soft keyboard typed into the hidden input (keys it sends as keydowns with a key
// name never get here: the keydown above gave them).
let composing = false;
typing.addEventListener('compositionstart', () => { composing = true; });
typing.addEventListener('compositionend', event => {
  composing = false;
  give(textItems(event.data ?? ''));
  typing.value = '';
});
typing.addEventListener('input', event => {
  if (composing || event.isComposing) return;
  if (event.inputType === 'deleteContentBackward') give([keyItem({key: 'Backspace'})]);
  else if (event.inputType === 'insertLineBreak') give([keyItem({key: 'Enter'})]);
  else if (event.data) give(textItems(event.data));
  typing.value = '';
});

for (const button of keyRow ? keyRow.querySelectorAll('button[data-key]') : []) {
  // The focus stays where the keys go, and the soft keyboard stays up.
  button.addEventListener('mousedown', event => event.preventDefault());
  button.addEventListener('click', () => {
    give([keyItem({key: button.dataset.key})]);
    focusScreen();
  });
}

screenElement.addEventListener('mousedown', event => {
  // The keys are the program's after a click or tap on the screen, whatever had the focus.
  focusScreen();
  const cell = screen.cellAt(event.clientX, event.clientY);
  const button = mouseButtonOf(event);
  if (!running() || cell === null || button === null) return;
  // Shift with the right button opens the browser's menu (its Paste types the text); with the
  // left one it selects.
  if (button === MouseButton.Right && event.shiftKey) return;
  event.preventDefault();
  if (button === MouseButton.Left && event.shiftKey) {
    selection = {from: cell, to: cell};
    selecting = true;
    showSelection();
    return;
  }
  clearSelection();
  sound.enable();
  heldButton = button;
  lastCell = cell;
  link.give(mouseItem(MouseAction.Press, button, cell, event));
});

document.addEventListener('mouseup', event => {
  selecting = false;
  if (!running() || heldButton === null || mouseButtonOf(event) !== heldButton) return;
  const cell = screen.cellAt(event.clientX, event.clientY) ?? lastCell;
  link.give(mouseItem(MouseAction.Release, heldButton, cell, event));
  heldButton = null;
});

document.addEventListener('mousemove', event => {
  if (selecting) {
    const cell = screen.cellAt(event.clientX, event.clientY);
    if (cell !== null) {
      selection.to = cell;
      showSelection();
    }
    return;
  }
  if (!running() || heldButton === null) return;
  const cell = screen.cellAt(event.clientX, event.clientY);
  if (cell === null || (cell.x === lastCell.x && cell.y === lastCell.y)) return;
  lastCell = cell;
  link.give(mouseItem(MouseAction.Drag, heldButton, cell, event));
});

// The wheel in whole notches, as a terminal gives them: the deltas add up, one notch being
// about 100 pixels or 3 lines (a page is the screen's 25 lines), and a turn the other way starts
// afresh. Ctrl with the wheel (and a pinch) is the browser's zoom.
const PixelsPerNotch = 100, LinesPerNotch = 3, LinesPerPage = 25;
let wheelNotches = 0;
screenElement.addEventListener('wheel', event => {
  if (event.ctrlKey) return;
  const cell = screen.cellAt(event.clientX, event.clientY);
  if (!running() || cell === null || event.deltaY === 0) return;
  event.preventDefault();
  const lines = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? event.deltaY
              : event.deltaMode === WheelEvent.DOM_DELTA_PAGE ? event.deltaY * LinesPerPage
              : null;
  const notches = lines === null ? event.deltaY / PixelsPerNotch : lines / LinesPerNotch;
  if (Math.sign(notches) !== Math.sign(wheelNotches)) wheelNotches = 0;
  wheelNotches += notches;
  while (Math.abs(wheelNotches) >= 1 - 1e-9) {
    const up = wheelNotches < 0;
    link.give(mouseItem(up ? MouseAction.WheelUp : MouseAction.WheelDown, MouseButton.None, cell, event));
    wheelNotches -= up ? -1 : 1;
  }
}, {passive: false});

screenElement.addEventListener('contextmenu', event => {
  if (!event.shiftKey) event.preventDefault();
});

// Closing the tab or going elsewhere in the middle of a session asks first.
window.addEventListener('beforeunload', event => {
  if (!running() || leaving) return;
  event.preventDefault();
  event.returnValue = '';
});

displayChoice.value = monochromeChosen() ? 'mono' : 'colour';
displayChoice.addEventListener('change', () => {
  const chosen = displayChoice.options[displayChoice.selectedIndex].text.toLowerCase();
  if (running() && !confirm(`Start demoshell again on the ${chosen} display? This session ends.`)) {
    displayChoice.value = monochromeChosen() ? 'mono' : 'colour';
    return;
  }
  const url = new URL(location.href);
  url.searchParams.set('display', displayChoice.value);
  leaving = true;
  location.assign(url);  // a new start on the display chosen
});

// Sound on or off, remembered on this browser; the tones are timed as ever either way.
const SoundSetting = 'velkarn.sound';
function storedSoundOn() {
  try { return localStorage.getItem(SoundSetting) !== 'off'; } catch { return true; }
}
sound.on = storedSoundOn();
if (soundChoice) {
  soundChoice.checked = sound.on;
  soundChoice.addEventListener('change', () => {
    sound.on = soundChoice.checked;
    try { localStorage.setItem(SoundSetting, sound.on ? 'on' : 'off'); } catch { /* not kept */ }
  });
}

document.getElementById('start-again').addEventListener('click', start);

start();
