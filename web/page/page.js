// Starts demoshell on the page, passes it the keys and the mouse, and offers a new start once
// it has ended. The display (colour or monochrome) is chosen before a start: ?display=mono.
import {BackendLink} from './backend_link.js';
import {keyItem, mouseItem, mouseButtonOf, MouseAction, MouseButton} from './keys.js';
import {Screen} from './screen.js';
import {ScreenReader} from './screen_reader.js';

const screenElement = document.getElementById('screen');
const endedElement = document.getElementById('ended');
const displayChoice = document.getElementById('display');
const screen = new Screen(screenElement, new ScreenReader(document.getElementById('screen-text'),
                                                         document.getElementById('screen-news')));
let link = null;
let heldButton = null;
let lastCell = null;

function monochromeChosen() { return new URLSearchParams(location.search).get('display') === 'mono'; }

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
  window.velkarnLink = link;
  screenElement.focus();
  createDemoshell({velkarnPage: link});
}

function running() { return link !== null && link.endedStatus === undefined; }

document.addEventListener('keydown', event => {
  if (!running() || event.target === displayChoice) return;
  const item = keyItem(event);
  if (item === null) return;
  event.preventDefault();
  link.enableAudio();
  link.give(item);
});

screenElement.addEventListener('mousedown', event => {
  const cell = screen.cellAt(event.clientX, event.clientY);
  const button = mouseButtonOf(event);
  if (!running() || cell === null || button === null) return;
  event.preventDefault();
  link.enableAudio();
  heldButton = button;
  lastCell = cell;
  link.give(mouseItem(MouseAction.Press, button, cell, event));
});

document.addEventListener('mouseup', event => {
  if (!running() || heldButton === null || mouseButtonOf(event) !== heldButton) return;
  const cell = screen.cellAt(event.clientX, event.clientY) ?? lastCell;
  link.give(mouseItem(MouseAction.Release, heldButton, cell, event));
  heldButton = null;
});

document.addEventListener('mousemove', event => {
  if (!running() || heldButton === null) return;
  const cell = screen.cellAt(event.clientX, event.clientY);
  if (cell === null || (cell.x === lastCell.x && cell.y === lastCell.y)) return;
  lastCell = cell;
  link.give(mouseItem(MouseAction.Drag, heldButton, cell, event));
});

screenElement.addEventListener('wheel', event => {
  const cell = screen.cellAt(event.clientX, event.clientY);
  if (!running() || cell === null || event.deltaY === 0) return;
  event.preventDefault();
  const action = event.deltaY < 0 ? MouseAction.WheelUp : MouseAction.WheelDown;
  link.give(mouseItem(action, MouseButton.None, cell, event));
}, {passive: false});

screenElement.addEventListener('contextmenu', event => event.preventDefault());

displayChoice.value = monochromeChosen() ? 'mono' : 'colour';
displayChoice.addEventListener('change', () => {
  const url = new URL(location.href);
  url.searchParams.set('display', displayChoice.value);
  location.assign(url);  // a new start on the display chosen
});

document.getElementById('start-again').addEventListener('click', start);

start();
