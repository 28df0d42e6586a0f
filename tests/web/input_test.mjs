// The web page's input in headless chromium (Debian's, through puppeteer-core): the focus after
// the Display choice, a phone's soft keyboard and key row, Alt with a letter, paste, many keys in
// one task, the wheel, Ctrl+C, the questions before a session is lost, and the one AudioContext
// of the page. Screens are compared with what the native program shows for the same keys
// (web_screen_dump), and Ctrl+C's exit status with the native demoshell's on a terminal. A probe
// program of its own (tests/web/probe) reads with a time limit and takes Ctrl+C as a key.
//
//   node input_test.mjs SITE-DIRECTORY WEB_SCREEN_DUMP SAMPLES-DIRECTORY DEMOSHELL PROBE-DIRECTORY
import {execFileSync} from 'node:child_process';
import assert from 'node:assert/strict';
import {startServer, launchBrowser, openPage, pageScreen, untilWaiting, assertSameScreen, cellPoint, pressModified,
        pressKeys} from './page_harness.mjs';

const [siteDirectory, screenDump, samplesDirectory, demoshell, probeDirectory] = process.argv.slice(2);
if (!probeDirectory) {
  console.error('usage: node input_test.mjs SITE-DIRECTORY WEB_SCREEN_DUMP SAMPLES-DIRECTORY DEMOSHELL PROBE-DIRECTORY');
  process.exit(2);
}

// What the native program shows at each key read of a key script (tests/support/keys.h).
function nativeRun(script, display = 'colour') {
  return JSON.parse(execFileSync(screenDump, [display, script, samplesDirectory], {encoding: 'utf8'}));
}

// The exit status of the native demoshell on a terminal (a pseudo-terminal) given Ctrl+C at its
// start-up report.
const TerminalCtrlC = `
import os, pty, select, signal, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.environ['TERM'] = 'xterm-256color'
    os.execv(sys.argv[1], [sys.argv[1]])
def drain(seconds):
    end = time.time() + seconds
    while time.time() < end:
        if select.select([fd], [], [], 0.05)[0]:
            try:
                if not os.read(fd, 65536): return
            except OSError:
                return
drain(1.5)
os.write(fd, b'\\x03')
drain(5)
for _ in range(50):
    done, status = os.waitpid(pid, os.WNOHANG)
    if done: break
    time.sleep(0.1)
else:
    os.kill(pid, signal.SIGKILL)
    sys.exit('demoshell did not end on Ctrl+C')
print(os.waitstatus_to_exitcode(status))
`;
function terminalCtrlCStatus() {
  return Number(execFileSync('python3', ['-c', TerminalCtrlC, demoshell], {encoding: 'utf8'}).trim());
}

const linkState = page => page.evaluate(() => ({
  given: window.velkarnLink.given,
  taken: window.velkarnLink.taken,
  tones: window.velkarnLink.tones.map(tone => tone.hz),
  ended: window.velkarnLink.endedStatus,
}));

// From the start: past the report and the welcome window to the Execute pull-down, then the bar.
const ToPullDown = ['Enter', 'Enter'];
const ToPullDownScript = '{Enter}{Enter}';

const Checks = {
  // A click on the screen takes the keys back from the Display choice: Down is the program's,
  // the page is not reloaded.
  async focusAfterTheDisplayChoice(browser, port) {
    const native = nativeRun(`${ToPullDownScript}{Down}`);
    const page = await openPage(browser, port);
    await pressKeys(page, ToPullDown);
    await page.evaluate(() => { window.sameDocument = true; });
    await page.focus('#display');
    const frame = await cellPoint(page, 1, 4);  // the pull-down's frame: a click there does nothing
    await page.mouse.click(frame.x, frame.y);
    await untilWaiting(page);
    await page.keyboard.press('ArrowDown');
    await untilWaiting(page);
    assert.equal(await page.evaluate(() => window.sameDocument), true, 'the page was not reloaded');
    assert.equal(await page.$eval('#display', select => select.value), 'colour');
    assertSameScreen(await pageScreen(page), native.screens[3], 'Down after a click on the screen');
    await page.close();
  },

  // Changing the display asks first; no keeps the session, yes starts again on the other one.
  async displayChangeAsks(browser, port) {
    const page = await openPage(browser, port);
    await pressKeys(page, ToPullDown);
    const before = await pageScreen(page);
    const asked = [];
    let answer = false;
    page.on('dialog', dialog => {
      asked.push(dialog.type());
      return answer ? dialog.accept() : dialog.dismiss();
    });
    await page.evaluate(() => { window.sameDocument = true; });
    await page.focus('#display');
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() => document.getElementById('display').value === 'colour');
    assert.deepEqual(asked, ['confirm'], 'asked before the display changes');
    assert.equal(await page.evaluate(() => window.sameDocument), true, 'the session is kept');
    assertSameScreen(await pageScreen(page), before, 'the screen after no');
    answer = true;
    await Promise.all([page.waitForNavigation(), page.keyboard.press('ArrowDown')]);
    assert.deepEqual(asked, ['confirm', 'confirm'], 'one question, none before the page is left');
    assert.match(page.url(), /display=mono/);
    await untilWaiting(page);
    await page.close();
  },

  // A phone: a tap gives the keys to the hidden input (the soft keyboard comes up), the key row
  // stands under the screen, and the row and typed text reach Data Entry and type a value.
  async phoneKeyboardAndKeyRow(browser, port) {
    const native = nativeRun('{Enter}{Enter}{Down}{Up}{F1}{Esc}{Esc}{F10}\t{Right}{Left}di123{Enter}');
    const page = await openPage(browser, port, {
      viewport: {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3},
    });
    const row = await page.$('#key-row');
    assert.ok(row && await row.isVisible(), 'the key row is shown');
    const screenBox = await (await page.$('#screen')).boundingBox();
    const rowBox = await row.boundingBox();
    assert.ok(rowBox.y >= screenBox.y + screenBox.height - 1, 'the key row is under the screen');
    const focused = () => page.evaluate(() => document.activeElement.id);
    const enter = await cellPoint(page, 6, 11);  // "<Enter>" of the start-up report
    await page.touchscreen.tap(enter.x, enter.y);
    await untilWaiting(page);
    assert.equal(await focused(), 'typing', 'a tap focuses the hidden input');
    assertSameScreen(await pageScreen(page), native.screens[1], 'after the tap on <Enter>');
    let read = 1;
    // Each key of the row, then typed text, each as the native program's keys.
    const steps = [['tap', 'Enter', 1], ['tap', 'ArrowDown', 1], ['tap', 'ArrowUp', 1], ['tap', 'F1', 1],
                   ['tap', 'Escape', 1], ['tap', 'Escape', 1], ['tap', 'F10', 1], ['tap', 'Tab', 1],
                   ['tap', 'ArrowRight', 1], ['tap', 'ArrowLeft', 1], ['type', 'd', 1], ['type', 'i', 1],
                   ['type', '123', 3], ['tap', 'Enter', 1]];
    for (const [how, what, keys] of steps) {
      if (how === 'tap') await page.tap(`#key-row button[data-key="${what}"]`);
      else await page.keyboard.sendCharacter(what);  // an input event, as a soft keyboard gives
      await untilWaiting(page);
      read += keys;
      assert.equal(await focused(), 'typing', `the hidden input keeps the focus (${how} ${what})`);
      const expected = read < native.screens.length ? native.screens[read] : native.final;
      assertSameScreen(await pageScreen(page), expected, `after ${how} ${what}`);
    }
    assert.deepEqual(page.errors, [], 'errors on the page');
    await page.close();
  },

  // Desktop pages have no key row.
  async noKeyRowWithoutTouch(browser, port) {
    const page = await openPage(browser, port);
    assert.equal(await (await page.$('#key-row')).isVisible(), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.close();
  },

  // Alt+X is the PC's Alt+X, a key demoshell does not use: the beep and the same screen, as the
  // native program shows, where Esc and then X would close the pull-down.
  async altLetterIsTheAltKey(browser, port) {
    const native = nativeRun(`${ToPullDownScript}{scan 45}`);
    const page = await openPage(browser, port);
    await pressKeys(page, [...ToPullDown, 'Alt+x']);
    assertSameScreen(await pageScreen(page), native.screens[3], 'after Alt+X');
    assert.deepEqual((await linkState(page)).tones, native.tones.map(tone => tone.hz), 'the tones of Alt+X');
    assert.ok(native.tones.length > 0, 'the native program beeps');
    await page.close();
  },

  // A pasted line is typed: 70000 and Enter in Int Var give the error box as typing them does;
  // Ctrl+V and Shift+Ins are no keys of their own. A character the screen cannot show rings the
  // bad beep.
  async pasteTypesTheText(browser, port) {
    const native = nativeRun(`${ToPullDownScript}{Esc}di70000{Enter}`);
    const page = await openPage(browser, port);
    await pressKeys(page, [...ToPullDown, 'Escape', 'd', 'i']);
    for (const paste of ['Control+v', 'Shift+Insert']) {
      const before = await linkState(page);
      await pressKeys(page, [paste]);
      assert.equal((await linkState(page)).given, before.given, `${paste} gives the program no key`);
    }
    const paste = text => page.$eval('#screen', (screen, text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      screen.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    }, text);
    const typeKey = key => page.$eval('#screen', (screen, key) => {
      screen.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
    }, key);
    const beforeEuro = await pageScreen(page);
    for (const [how, give] of [['pasted', paste], ['typed', typeKey]]) {
      const tones = (await linkState(page)).tones.length;
      await give('\u20ac');
      await page.waitForFunction(count => window.velkarnLink.tones.length > count && window.velkarnLink.waiting, {}, tones);
      assert.deepEqual((await linkState(page)).tones.slice(tones), [200], `the bad beep for the euro sign ${how}`);
      assertSameScreen(await pageScreen(page), beforeEuro, `the euro sign ${how} gave no key`);
    }
    await paste('70000\r\n');
    await untilWaiting(page);
    assertSameScreen(await pageScreen(page), native.screens[11], 'the pasted line');
    await page.close();
  },

  // Shift with a drag selects cells along the rows; Ctrl+C (or Ctrl+Ins) copies their text
  // while there is a selection, and is no key then. The text is the native program's cells.
  async selectionCopiesText(browser, port) {
    const shown = nativeRun(ToPullDownScript).screens[2].rows.map(row => [...row]);
    const page = await openPage(browser, port);
    await pressKeys(page, ToPullDown);
    await page.evaluate(() => {
      window.copied = [];
      window.addEventListener('copy', event => window.copied.push(event.clipboardData.getData('text/plain')));
    });
    const cases = [
      // from and to (cells), the copy key, and the text: the cells from one to the other along
      // the rows, each line without the spaces that end it
      {from: [1, 1], to: [25, 1], key: 'c',
       text: shown[0].slice(0, 25).join('').trimEnd()},
      {from: [16, 3], to: [60, 1], key: 'Insert',
       text: [shown[0].slice(59).join('').trimEnd(), shown[1].join('').trimEnd(),
              shown[2].slice(0, 16).join('').trimEnd()].join('\n')},
    ];
    for (const {from, to, key, text} of cases) {
      const before = await linkState(page);
      const start = await cellPoint(page, ...from), end = await cellPoint(page, ...to);
      await page.keyboard.down('Shift');
      await page.mouse.move(start.x, start.y);
      await page.mouse.down();
      await page.mouse.move(end.x, end.y, {steps: 4});
      await page.mouse.up();
      await page.keyboard.up('Shift');
      await pressModified(page, `Control+${key}`);
      const copied = await page.evaluate(() => window.copied.pop());
      assert.equal(copied, text, `the text copied from ${from} to ${to}`);
      const after = await linkState(page);
      assert.equal(after.given, before.given, 'selecting and copying gave the program nothing');
      assert.equal(after.ended, undefined, 'the program runs on');
    }
    // With no selection left, Ctrl+C is the program's again.
    await pressModified(page, 'Control+c');
    await page.waitForFunction(() => window.velkarnLink.endedStatus !== undefined, {timeout: 20000});
    await page.close();
  },

  // 22 keys given in one task are all used, as the terminal uses them, with no bell.
  async keysFasterThanTheProgramReads(browser, port) {
    const keys = ['Enter', 'Enter', 'Escape', 'd', 'i', '1', '2', '3', 'Backspace', 'Backspace', 'Backspace',
                  '4', '5', '6', 'Backspace', 'Backspace', '7', '8', '9', 'Backspace', 'Home', '1'];
    const script = keys.map(key => ({Enter: '{Enter}', Escape: '{Esc}', Backspace: '{Backspace}',
                                     Home: '{Home}'})[key] ?? key).join('');
    const native = nativeRun(script);
    assert.equal(native.screens.length, keys.length + 1, 'the native run read every key');
    const page = await openPage(browser, port);
    await page.evaluate(keys => {
      const target = document.activeElement;
      for (const key of keys) {
        target.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
      }
    }, keys);
    await untilWaiting(page);
    const state = await linkState(page);
    assert.equal(state.taken, keys.length, 'every key taken');
    assert.deepEqual(state.tones, [], 'no bell');
    assertSameScreen(await pageScreen(page), native.screens[keys.length], 'after the 22 keys');
    await page.close();
  },

  // The wheel in whole notches: small deltas add up, lines and pages count, a turn the other way
  // starts afresh, and Ctrl with the wheel is left to the browser.
  async wheelNotches(browser, port) {
    const page = await openPage(browser, port);
    await pressKeys(page, ToPullDown);
    await page.evaluate(() => {
      window.wheelActions = [];
      const give = window.velkarnLink.give.bind(window.velkarnLink);
      window.velkarnLink.give = item => {
        if (item.mouse) window.wheelActions.push(item.mouse[0] === 3 ? 'up' : item.mouse[0] === 4 ? 'down' : 'other');
        give(item);
      };
    });
    const point = await cellPoint(page, 40, 12);
    const Pixel = 0, Line = 1, Page = 2;
    const cases = [
      // deltas given (mode, deltaY), the notches they give, and whether the page took the event
      {deltas: [[Pixel, 30], [Pixel, 30], [Pixel, 30]], notches: [], taken: true},
      {deltas: [[Pixel, 30]], notches: ['down'], taken: true},  // 120 px now: one notch, 20 left
      {deltas: [[Pixel, -40]], notches: [], taken: true},       // the other way: afresh
      {deltas: [[Pixel, -70]], notches: ['up'], taken: true},
      {deltas: [[Line, 3]], notches: ['down'], taken: true},
      {deltas: [[Line, 1], [Line, 1]], notches: [], taken: true},
      {deltas: [[Line, 1]], notches: ['down'], taken: true},
      {deltas: [[Pixel, -250]], notches: ['up', 'up'], taken: true},
      {deltas: [[Page, 1]], notches: Array(8).fill('down'), taken: true},
      {deltas: [[Pixel, 500, 'ctrl']], notches: [], taken: false},
    ];
    for (const {deltas, notches, taken} of cases) {
      const result = await page.evaluate((deltas, point) => {
        window.wheelActions = [];
        const screen = document.getElementById('screen');
        const kept = deltas.map(([deltaMode, deltaY, ctrl]) => screen.dispatchEvent(new WheelEvent('wheel', {
          deltaMode, deltaY, ctrlKey: ctrl === 'ctrl', clientX: point.x, clientY: point.y,
          bubbles: true, cancelable: true})));
        return {actions: window.wheelActions, taken: kept.map(k => !k)};
      }, deltas, point);
      const what = JSON.stringify(deltas);
      assert.deepEqual(result.actions, notches, `the notches of ${what}`);
      assert.deepEqual(result.taken, deltas.map(() => taken), `whether the page took ${what}`);
      await untilWaiting(page);
    }
    await page.close();
  },

  // Ctrl+C ends the program with the status it has on the terminal; it is seen at once, even
  // behind keys the program has not read yet.
  async ctrlCEndsAsOnTheTerminal(browser, port) {
    const status = terminalCtrlCStatus();
    const page = await openPage(browser, port);
    await pressKeys(page, ToPullDown);
    await page.evaluate(() => {
      const target = document.activeElement;
      const press = (key, ctrlKey = false) =>
        target.dispatchEvent(new KeyboardEvent('keydown', {key, ctrlKey, bubbles: true, cancelable: true}));
      for (let i = 0; i < 20; ++i) press('ArrowDown');
      press('c', true);
    });
    await page.waitForFunction(() => window.velkarnLink.endedStatus !== undefined, {timeout: 20000});
    const state = await linkState(page);
    assert.equal(state.ended, status, 'the exit status of Ctrl+C');
    assert.ok(state.taken < state.given, 'ended before the keys waiting were read');
    assert.match(await page.$eval('#ended', ended => ended.textContent), new RegExp(`exit status ${status}\\b`));
    await page.close();
  },

  // Tab is the program's while the screen has the focus; Ctrl+] leaves the screen.
  async tabAndTheLeaveKey(browser, port) {
    const page = await openPage(browser, port);
    await pressKeys(page, ToPullDown);
    const before = await linkState(page);
    await pressKeys(page, ['Tab']);
    assert.equal((await linkState(page)).given, before.given + 1, 'Tab went to the program');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'Tab kept the focus');
    await pressModified(page, 'Control+]');
    assert.equal((await linkState(page)).given, before.given + 1, 'Ctrl+] is no key of the program');
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'screen', 'Ctrl+] left the screen');
    await page.close();
  },

  // Closing the tab in the middle of a session asks; once the program has ended it does not.
  async closingAsks(browser, port) {
    for (const [keys, asks] of [[ToPullDown, true], [[...ToPullDown, 'Escape', 'q', 'y'], false]]) {
      const page = await openPage(browser, port);
      const asked = [];
      page.on('dialog', dialog => {
        asked.push(dialog.type());
        return dialog.accept();
      });
      for (const key of keys) await page.keyboard.press(key);
      await page.waitForFunction(
          () => window.velkarnLink.endedStatus !== undefined ||
                (window.velkarnLink.waiting && window.velkarnLink.taken === window.velkarnLink.given));
      const closed = new Promise(resolve => page.once('close', resolve));
      await page.close({runBeforeUnload: true});
      await closed;
      assert.deepEqual(asked, asks ? ['beforeunload'] : [], `closing after ${keys.join(' ')}`);
    }
  },

  // A read with a time limit on the page ends when its time has passed with no key, and at
  // once with a key; Ctrl+C is a key for a program that takes it as one.
  async timedReadAndCtrlCAsKey(browser, port, probePort) {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', message => {
      if (/^(timeout|key) /.test(message.text())) lines.push(message.text());
    });
    const nextLine = async () => {
      const seen = lines.length;
      const deadline = Date.now() + 5000;
      while (lines.length <= seen && Date.now() < deadline) await new Promise(r => setTimeout(r, 10));
      assert.ok(lines.length > seen, 'the probe read on');
      return lines[seen];
    };
    await page.goto(`http://127.0.0.1:${probePort}/probe.html`);
    const Limit = 300;
    for (let i = 0; i < 2; ++i) {
      const [what, waited] = (await nextLine()).split(' ');
      assert.equal(what, 'timeout');
      assert.ok(Number(waited) >= Limit, `the read timed out after ${waited} ms, not before ${Limit}`);
    }
    for (const [key, code] of [['a', 97], ['Control+c', 3], ['q', 113]]) {
      const seen = lines.length;
      await pressModified(page, key);
      const deadline = Date.now() + 5000;
      while (!lines.slice(seen).some(line => line.startsWith('key')) && Date.now() < deadline) {
        await new Promise(r => setTimeout(r, 10));
      }
      const read = lines.slice(seen).find(line => line.startsWith('key'));
      assert.ok(read, `a read gave ${key}`);
      const [, got, waited] = read.split(' ');
      assert.equal(Number(got), code, `the key read for ${key}`);
      assert.ok(Number(waited) < Limit, `${key} ended the read at once (${waited} ms)`);
      if (key !== 'q') {
        assert.equal(await page.evaluate(() => window.velkarnLink.endedStatus), undefined, `running after ${key}`);
      }
    }
    await page.waitForFunction(() => window.velkarnLink.endedStatus === 0, {timeout: 5000});
    await page.close();
  },

  // One AudioContext for the page however often the program starts again; the sound control
  // is remembered, and with it off no tone is heard (the tones are still timed).
  async oneAudioContextAndTheSoundControl(browser, port) {
    const countAudio = () => {
      window.audioContexts = 0;
      window.oscillators = 0;
      const Original = window.AudioContext;
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          ++window.audioContexts;
        }
        createOscillator() {
          ++window.oscillators;
          return super.createOscillator();
        }
      };
    };
    const page = await openPage(browser, port, {beforeLoad: countAudio});
    for (let run = 0; run < 6; ++run) {
      await pressKeys(page, [...ToPullDown, 'Alt+x', 'Escape', 'q']);
      await page.keyboard.press('y');
      await page.waitForFunction(() => window.velkarnLink.endedStatus !== undefined, {timeout: 20000});
      if (run < 5) {
        await page.click('#start-again');
        await untilWaiting(page);
      }
    }
    const after = await page.evaluate(() => ({contexts: window.audioContexts, oscillators: window.oscillators,
                                              tones: window.velkarnLink.tones.length}));
    assert.equal(after.contexts, 1, 'AudioContexts made over six runs');
    assert.ok(after.tones > 0 && after.oscillators > 0, 'the beeps were heard');

    await page.click('#sound');
    await page.reload();
    await untilWaiting(page);
    assert.equal(await page.$eval('#sound', box => box.checked), false, 'sound off is remembered');
    await pressKeys(page, [...ToPullDown, 'Alt+x']);
    const off = await page.evaluate(() => ({oscillators: window.oscillators, tones: window.velkarnLink.tones.length}));
    assert.ok(off.tones > 0, 'the beep is still timed');
    assert.equal(off.oscillators, 0, 'no tone heard with the sound off');
    await page.click('#sound');
    await page.close();
  },
};

const {server, port} = await startServer(siteDirectory);
const probe = await startServer(probeDirectory);
const browser = await launchBrowser();
const only = process.env.INPUT_TEST_ONLY;
let failed = 0;
try {
  for (const [name, check] of Object.entries(Checks)) {
    if (only && !only.split(',').includes(name)) continue;
    try {
      await check(browser, port, probe.port);
      console.log(`ok ${name}`);
    } catch (error) {
      ++failed;
      console.log(`FAILED ${name}: ${error.message}`);
    }
  }
} finally {
  await browser.close();
  server.kill();
  probe.server.kill();
}
if (failed > 0) process.exit(1);
