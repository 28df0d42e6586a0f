// How demoshell's web page shows its screen, in headless chromium (Debian's, through
// puppeteer-core) from a local static server: the fit to the window, solid areas and frame lines
// at fractional and high device pixel ratios, a phone's viewport, the live region for screen
// readers, steady blinking under reduced motion, and the loading (preloads, favicon).
//
//   node render_test.mjs SITE-DIRECTORY [PHONE-SCREENSHOT.png]
import assert from 'node:assert/strict';
import {startServer, launchBrowser, openPage, pageScreen, untilWaiting, pressKeys} from './page_harness.mjs';
import {decodePng} from './png_pixels.mjs';

const [siteDirectory, phoneScreenshotPath] = process.argv.slice(2);
if (!siteDirectory) {
  console.error('usage: node render_test.mjs SITE-DIRECTORY [PHONE-SCREENSHOT.png]');
  process.exit(2);
}

const Palette = [
  [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
  [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
  [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
  [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff],
];
const sameColour = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

const screenBox = page => page.evaluate(() => {
  const box = document.getElementById('screen').getBoundingClientRect();
  return {left: box.left, top: box.top, width: box.width, height: box.height, right: box.right, bottom: box.bottom,
          innerWidth, innerHeight, scrollWidth: document.documentElement.scrollWidth,
          clientWidth: document.documentElement.clientWidth, scale: visualViewport.scale};
});

// The canvas the screen is drawn on has a pixel for each device pixel it covers.
async function assertDevicePixels(page, what) {
  const backing = await page.evaluate(() => {
    const canvas = document.querySelector('#screen canvas');
    if (!canvas) return null;
    const box = canvas.getBoundingClientRect();
    return {width: canvas.width, height: canvas.height, wanted: [box.width * devicePixelRatio, box.height * devicePixelRatio]};
  });
  assert.ok(backing, `${what}: the screen is drawn on a canvas`);
  assert.ok(Math.abs(backing.width - backing.wanted[0]) <= 1 && Math.abs(backing.height - backing.wanted[1]) <= 1,
            `${what}: a backing store of ${backing.width} x ${backing.height} for ${backing.wanted.join(' x ')} device pixels`);
}

// The screen fills the room it has, keeping the grid's 8 : 5, within the window and never
// wider than it; the canvas behind it has a pixel per device pixel. Resized on one page, so
// that each size is also a re-fit.
async function testFit(browser, port) {
  const Sizes = [[1024, 768], [500, 400], [1920, 1080], [800, 1000]];
  const page = await openPage(browser, port, {viewport: {width: Sizes[0][0], height: Sizes[0][1]}});
  for (const [width, height] of Sizes) {
    await page.setViewport({width, height});
    await page.waitForFunction((w, h) => innerWidth === w && innerHeight === h, {}, width, height);
    await new Promise(resolve => setTimeout(resolve, 100));  // the resize observer's turn
    const box = await screenBox(page);
    const what = `${width} x ${height}`;
    assert.ok(box.scrollWidth <= box.clientWidth, `${what}: no sideways scroll (${box.scrollWidth} > ${box.clientWidth})`);
    assert.ok(box.left >= 0 && box.right <= width, `${what}: the screen within the width (${box.left}..${box.right})`);
    assert.ok(Math.abs(box.width / box.height - 1.6) < 0.01, `${what}: 8 : 5 kept (${box.width} x ${box.height})`);
    // Filling the room: as wide as the window less a margin, or as high.
    const room = Math.max(box.width / (width - box.left), box.height / (height - box.top));
    assert.ok(room > 0.9, `${what}: the screen fills the window (${box.width} x ${box.height} at ${box.left}, ${box.top})`);
    assert.ok(box.bottom <= height, `${what}: the screen within the height (${box.bottom})`);
    await assertDevicePixels(page, what);
    console.log(`fit ${what}: screen ${box.width.toFixed(1)} x ${box.height.toFixed(1)}`);
  }
  assert.deepEqual(page.errors, [], 'errors on the page');
  assert.deepEqual(page.failed, [], 'failed requests');
  await page.close();
}

// The screen's pixels as the browser shows them, in device pixels.
async function screenPixels(page) {
  const clip = await (await page.$('#screen')).boundingBox();
  const image = decodePng(Buffer.from(await page.screenshot({clip, type: 'png'})));
  const cellWidth = image.width / 80, cellHeight = image.height / 25;
  const cell = (x, y) => ({  // the device pixels of cell (x, y), 0-based
    left: Math.ceil(x * cellWidth), right: Math.floor((x + 1) * cellWidth),
    top: Math.ceil(y * cellHeight), bottom: Math.floor((y + 1) * cellHeight),
  });
  return {image, cell, cellWidth, cellHeight};
}

// Every device pixel of a space whose neighbours are all spaces of its background is that
// background: no seams between cells.
function offColourInSolidAreas(cells, pixels) {
  let checked = 0, off = 0;
  const background = (x, y) => parseInt(cells.attributes[y][2 * x], 16) & 7;
  const space = (x, y) => cells.rows[y][x] === ' ';
  for (let y = 1; y < 24; ++y) {
    for (let x = 1; x < 79; ++x) {
      let solid = !(cells.cursor.visible && cells.cursor.x === x + 1 && cells.cursor.y === y + 1);
      for (let dy = -1; dy <= 1 && solid; ++dy) {
        for (let dx = -1; dx <= 1 && solid; ++dx) {
          solid = space(x + dx, y + dy) && background(x + dx, y + dy) === background(x, y);
        }
      }
      if (!solid) continue;
      const colour = Palette[background(x, y)];
      const {left, right, top, bottom} = pixels.cell(x, y);
      for (let py = top; py < bottom; ++py) {
        for (let px = left; px < right; ++px) {
          ++checked;
          if (!sameColour(pixels.image.at(px, py), colour)) ++off;
        }
      }
    }
  }
  return {checked, off};
}

// The frame lines on the screen: runs of 3 or more vertical line characters down a column and
// of 3 or more horizontal ones along a row.
function frameLines(cells) {
  const lines = [];
  for (let x = 0; x < 80; ++x) {
    for (let y = 0; y < 25;) {
      let end = y;
      while (end < 25 && '│║'.includes(cells.rows[end][x])) ++end;
      if (end - y >= 3) lines.push({vertical: true, x, from: y, to: end});
      y = end + 1;
    }
  }
  for (let y = 0; y < 25; ++y) {
    for (let x = 0; x < 80;) {
      let end = x;
      while (end < 80 && '─═'.includes(cells.rows[y][end])) ++end;
      if (end - x >= 3) lines.push({vertical: false, y, from: x, to: end});
      x = end + 1;
    }
  }
  return lines;
}

// Each device column (row) of a line where its middle cell shows the foreground must show it
// from the middle of its first cell to the middle of its last: a line without gaps at joins.
function gapsInLine(line, cells, pixels) {
  const {image, cellWidth, cellHeight} = pixels;
  const middle = Math.floor((line.from + line.to) / 2);
  const [cx, cy] = line.vertical ? [line.x, middle] : [middle, line.y];
  const colour = Palette[parseInt(cells.attributes[cy][2 * cx + 1], 16)];
  const cell = pixels.cell(cx, cy);
  const places = [];
  if (line.vertical) {
    const y = Math.floor((cy + 0.5) * cellHeight);
    for (let x = cell.left; x < cell.right; ++x) if (sameColour(image.at(x, y), colour)) places.push(x);
  } else {
    const x = Math.floor((cx + 0.5) * cellWidth);
    for (let y = cell.top; y < cell.bottom; ++y) if (sameColour(image.at(x, y), colour)) places.push(y);
  }
  let gaps = places.length === 0 ? 1 : 0;
  const size = line.vertical ? cellHeight : cellWidth;
  const start = Math.floor((line.from + 0.5) * size), end = Math.floor((line.to - 0.5) * size);
  for (const place of places) {
    for (let along = start; along <= end; ++along) {
      const pixel = line.vertical ? image.at(place, along) : image.at(along, place);
      if (!sameColour(pixel, colour)) ++gaps;
    }
  }
  return {gaps, places: places.length};
}

// A screen of the program's own making, shown through the same call the back end makes.
function showFixture(page, cells, cursor = {x: 0, y: 0, visible: false, start: 0, end: 0}) {
  return page.evaluate((bytes, cursor) => window.velkarnLink.screen.draw(Uint8Array.from(bytes), cursor),
                       [...cells], cursor);
}
function blankCells(attribute) {
  const cells = new Uint8Array(4000);
  for (let i = 0; i < 2000; ++i) { cells[2 * i] = 0x20; cells[2 * i + 1] = attribute; }
  return cells;
}

// The box characters as Unicode draws them: the lines (1 single, 2 double) of each arm, up,
// down, left and right.
const BoxShapes = {
  '│': '1100', '┤': '1110', '╡': '1120', '╢': '2210', '╖': '0210', '╕': '0120', '╣': '2220',
  '║': '2200', '╗': '0220', '╝': '2020', '╜': '2010', '╛': '1020', '┐': '0110', '└': '1001',
  '┴': '1011', '┬': '0111', '├': '1101', '─': '0011', '┼': '1111', '╞': '1102', '╟': '2201',
  '╚': '2002', '╔': '0202', '╩': '2022', '╦': '0222', '╠': '2202', '═': '0022', '╬': '2222',
  '╧': '1022', '╨': '2011', '╤': '0122', '╥': '0211', '╙': '2001', '╘': '1002', '╒': '0102',
  '╓': '0201', '╫': '2211', '╪': '1122', '┘': '1010', '┌': '0101',
};

// Every box character of code page 437, each with a line of its arms' kind on each side it has
// arms: every arm meets its neighbour's line exactly (the same device columns or rows on both
// sides of the joint, as many lines as the arm has), and no line reaches a side without an arm.
async function testBoxCharacters(browser, port) {
  for (const scale of [1.25, 3]) {
    const page = await openPage(browser, port, {viewport: {width: 1024, height: 768, deviceScaleFactor: scale}});
    const glyphs = await page.evaluate(() => window.velkarnLink.screen.glyphs);
    const codeOf = character => glyphs.indexOf(character);
    const cells = blankCells(0x1f);
    const placed = [];
    Object.entries(BoxShapes).forEach(([character, shape], i) => {
      const x = 1 + 4 * (i % 20), y = 1 + 4 * Math.floor(i / 20);
      const arms = [...shape].map(Number);
      const put = (px, py, code) => { cells[2 * (py * 80 + px)] = code; };
      assert.ok(codeOf(character) >= 0, `${character} is on the code page`);
      put(x, y, codeOf(character));
      if (arms[0]) put(x, y - 1, codeOf(arms[0] === 1 ? '│' : '║'));
      if (arms[1]) put(x, y + 1, codeOf(arms[1] === 1 ? '│' : '║'));
      if (arms[2]) put(x - 1, y, codeOf(arms[2] === 1 ? '─' : '═'));
      if (arms[3]) put(x + 1, y, codeOf(arms[3] === 1 ? '─' : '═'));
      placed.push({character, x, y, arms});
    });
    await showFixture(page, cells);
    const pixels = await screenPixels(page);
    const {image, cellWidth, cellHeight} = pixels;
    const white = Palette[15];
    // The white places across a line at `along` (a device row for an up or down arm, a device
    // column for a left or right one) within the cell's span across.
    const whiteAcross = (vertical, along, from, to) => {
      const places = [];
      for (let p = from; p < to; ++p) if (sameColour(vertical ? image.at(p, along) : image.at(along, p), white)) places.push(p);
      return places;
    };
    const runs = places => places.filter((p, i) => i === 0 || places[i - 1] !== p - 1).length;
    for (const {character, x, y, arms} of placed) {
      const cell = pixels.cell(x, y);
      const sides = [
        // arm, vertical, the span across, from the neighbour's middle to a quarter into the cell
        [arms[0], true, [cell.left, cell.right], Math.floor((y - 0.5) * cellHeight), Math.floor((y + 0.25) * cellHeight)],
        [arms[1], true, [cell.left, cell.right], Math.ceil((y + 0.75) * cellHeight), Math.ceil((y + 1.5) * cellHeight)],
        [arms[2], false, [cell.top, cell.bottom], Math.floor((x - 0.5) * cellWidth), Math.floor((x + 0.25) * cellWidth)],
        [arms[3], false, [cell.top, cell.bottom], Math.ceil((x + 0.75) * cellWidth), Math.ceil((x + 1.5) * cellWidth)],
      ];
      ['up', 'down', 'left', 'right'].forEach((name, side) => {
        const [arm, vertical, [from, to], start, end] = sides[side];
        const what = `${character} at ${scale}, ${name}`;
        if (arm === 0) {
          const near = side % 2 === 0 ? [start + Math.ceil((vertical ? cellHeight : cellWidth) / 2) + 1, end]
                                      : [start, end - Math.ceil((vertical ? cellHeight : cellWidth) / 2) - 1];
          for (let along = near[0]; along < near[1]; ++along) {
            assert.deepEqual(whiteAcross(vertical, along, from, to), [], `${what}: no line on a side without an arm`);
          }
          return;
        }
        const first = whiteAcross(vertical, start, from, to);
        assert.equal(runs(first), arm, `${what}: ${arm === 1 ? 'a single' : 'a double'} line`);
        for (let along = start; along < end; ++along) {
          assert.deepEqual(whiteAcross(vertical, along, from, to), first, `${what}: the arm meets its neighbour's line`);
        }
      });
    }
    assert.deepEqual(page.errors, [], 'errors on the page');
    await page.close();
    console.log(`box characters at ${scale}: ${placed.length}, every arm joined`);
  }
}

// The block characters fill what they name of their cell, the shades a colour between
// foreground and background over all of it; full blocks side by side and above each other
// leave no seam.
async function testBlockCharacters(browser, port) {
  const Blocks = [
    // code, which part of the cell is foreground (fraction of width, of height: from, to)
    [0xdb, [0, 1], [0, 1]], [0xdc, [0, 1], [0.5, 1]], [0xdf, [0, 1], [0, 0.5]],
    [0xdd, [0, 0.5], [0, 1]], [0xde, [0.5, 1], [0, 1]],
  ];
  const page = await openPage(browser, port, {viewport: {width: 1024, height: 768, deviceScaleFactor: 1.25}});
  const cells = blankCells(0x1f);
  Blocks.forEach(([code], i) => { cells[2 * (2 * 80 + 2 + 3 * i)] = code; });
  [0xb0, 0xb1, 0xb2].forEach((code, i) => { cells[2 * (5 * 80 + 2 + 3 * i)] = code; });
  for (let y = 8; y < 12; ++y) for (let x = 2; x < 8; ++x) cells[2 * (y * 80 + x)] = 0xdb;
  await showFixture(page, cells);
  const pixels = await screenPixels(page);
  const {image} = pixels;
  const [white, blue] = [Palette[15], Palette[1]];
  for (const [code, [xFrom, xTo], [yFrom, yTo]] of Blocks) {
    const x = 2 + 3 * Blocks.findIndex(block => block[0] === code);
    const cell = pixels.cell(x, 2);
    const width = cell.right - cell.left, height = cell.bottom - cell.top;
    for (let py = cell.top + 1; py < cell.bottom - 1; ++py) {
      for (let px = cell.left + 1; px < cell.right - 1; ++px) {
        const fx = (px - cell.left + 0.5) / width, fy = (py - cell.top + 0.5) / height;
        const nearEdge = [xFrom, xTo].some(f => Math.abs(fx - f) < 1 / width) ||
                         [yFrom, yTo].some(f => Math.abs(fy - f) < 1 / height);
        if (nearEdge) continue;
        const inside = fx > xFrom && fx < xTo && fy > yFrom && fy < yTo;
        assert.deepEqual(image.at(px, py), inside ? white : blue, `block ${code.toString(16)} at (${px}, ${py})`);
      }
    }
  }
  let lastShade = blue;
  [0xb0, 0xb1, 0xb2].forEach((code, i) => {
    const cell = pixels.cell(2 + 3 * i, 5);
    const shade = image.at(cell.left, cell.top);
    for (let py = cell.top; py < cell.bottom; ++py) {
      for (let px = cell.left; px < cell.right; ++px) assert.deepEqual(image.at(px, py), shade, `shade ${code.toString(16)} even`);
    }
    assert.ok(shade[0] > lastShade[0] && shade[0] < white[0], `shade ${code.toString(16)} between and past the lighter one`);
    lastShade = shade;
  });
  const area = {left: pixels.cell(2, 8).left, right: pixels.cell(7, 11).right, top: pixels.cell(2, 8).top, bottom: pixels.cell(7, 11).bottom};
  for (let py = area.top; py < area.bottom; ++py) {
    for (let px = area.left; px < area.right; ++px) assert.deepEqual(image.at(px, py), white, `full blocks without seams at (${px}, ${py})`);
  }
  assert.deepEqual(page.errors, [], 'errors on the page');
  await page.close();
  console.log('block characters: halves, shades and full blocks as named');
}

// Solid areas and frame lines of the Execute pull-down and of Data Entry's error box, at
// device pixel ratios that are fractional, whole and large.
async function testDeviceScales(browser, port) {
  const Screens = [
    ['the Execute pull-down', ['Enter', 'Enter']],
    ["Data Entry's error box", ['Escape', 'Escape', 'd', 'i', '7', '0', '0', '0', '0', 'Enter']],
  ];
  for (const scale of [1, 1.25, 1.5, 2, 3]) {
    const page = await openPage(browser, port, {viewport: {width: 1024, height: 768, deviceScaleFactor: scale}});
    await assertDevicePixels(page, `device pixel ratio ${scale}`);
    for (const [what, keys] of Screens) {
      await pressKeys(page, keys);
      const cells = await pageScreen(page);
      const pixels = await screenPixels(page);
      const solid = offColourInSolidAreas(cells, pixels);
      assert.ok(solid.checked > 10000, `${what} at ${scale}: a solid area checked`);
      assert.equal(solid.off, 0, `${what} at ${scale}: ${solid.off} of ${solid.checked} pixels off-colour in solid areas`);
      const lines = frameLines(cells);
      assert.ok(lines.some(line => line.vertical) && lines.some(line => !line.vertical), `${what}: frame lines found`);
      for (const line of lines) {
        const {gaps} = gapsInLine(line, cells, pixels);
        const where = line.vertical ? `column ${line.x + 1}, rows ${line.from + 1}-${line.to}`
                                    : `row ${line.y + 1}, columns ${line.from + 1}-${line.to}`;
        assert.equal(gaps, 0, `${what} at ${scale}: the frame line at ${where} has ${gaps} missing pixels`);
      }
      console.log(`device pixel ratio ${scale}, ${what}: ${solid.checked} solid pixels, ${lines.length} frame lines, all exact`);
    }
    assert.deepEqual(page.errors, [], 'errors on the page');
    await page.close();
  }
}

// A phone: laid out at its own width, the screen across it, the text as large as 80 columns
// in that width allow.
async function testPhone(browser, port) {
  const page = await openPage(browser, port,
                              {viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}});
  const box = await screenBox(page);
  assert.equal(box.innerWidth, 390, 'the layout is the device width');
  assert.ok(box.scrollWidth <= box.clientWidth, 'no sideways scroll');
  assert.ok(box.left >= 0 && box.right <= 390, `the screen within the width (${box.left}..${box.right})`);
  await assertDevicePixels(page, 'phone');
  const shownRowHeight = box.height / 25 * box.scale;
  const widestRowHeight = 390 / 80 * 2;
  assert.ok(shownRowHeight >= 0.95 * widestRowHeight,
            `rows ${shownRowHeight.toFixed(2)} px high as shown, not the ${widestRowHeight} the width allows`);
  if (phoneScreenshotPath) {
    await pressKeys(page, ['Enter', 'Enter']);
    // The page down to the end of what it shows under the header.
    const bottom = await page.evaluate(() => Math.max(
        ...[...document.querySelector('main').children].map(element => element.getBoundingClientRect().bottom)));
    await page.screenshot({path: phoneScreenshotPath, clip: {x: 0, y: 0, width: 390, height: Math.ceil(bottom) + 8}});
  }
  assert.deepEqual(page.errors, [], 'errors on the page');
  assert.deepEqual(page.failed, [], 'failed requests');
  await page.close();
  console.log(`phone 390 x 844: screen ${box.width.toFixed(1)} x ${box.height.toFixed(1)}, rows ${shownRowHeight.toFixed(2)} px`);
}

// The screen for screen readers: a role, its rows as text, and the live region naming what
// each key changed.
async function testScreenReader(browser, port) {
  const page = await openPage(browser, port, {viewport: {width: 1024, height: 768}});
  const Steps = [
    // keys, and what the live region says afterwards
    [['Enter', 'Enter'], /User 1/],                 // the Execute pull-down appears
    [['ArrowDown'], /^User 2$/],                    // its next item
    [['ArrowDown'], /^Good Beep$/],
    [['Escape'], /^Execute$/],                      // back on the menu bar
    [['ArrowRight'], /^File Select$/],
    [['ArrowLeft', 'ArrowLeft', 'Escape', 'd'], /Bullet-Proof Entry[^]*Set Mask/],  // the form
    [['ArrowDown'], /^Real Var #1$/],                // the next field that takes input
    [['ArrowUp', 'i', '7', '0', '0', '0', '0', 'Enter'], /Error! <esc> to resume[^]*Invalid Input, Ignored/],
  ];
  const role = await page.$eval('#screen', element => element.getAttribute('role'));
  assert.ok(role, 'the screen has a role');
  for (const [keys, expected] of Steps) {
    await pressKeys(page, keys);
    const shown = await page.evaluate(() => ({
      news: document.querySelector('[aria-live="polite"]')?.textContent ?? null,
      rows: window.velkarnLink.screen.rowsText(),
      text: [...document.getElementById('screen-text')?.children ?? []].map(row => row.textContent),
    }));
    assert.match(shown.news ?? '', expected, `after ${keys.join(' ')}: the live region says ${JSON.stringify(shown.news)}`);
    assert.deepEqual(shown.text, shown.rows.map(row => row.trimEnd()), `after ${keys.join(' ')}: the screen's text`);
  }
  assert.deepEqual(page.errors, [], 'errors on the page');
  await page.close();
  console.log(`screen reader: ${Steps.length} steps announced`);
}

// Under prefers-reduced-motion the cursor stays shown; otherwise it blinks. The cursor of
// Int Var's line editor, sampled over two blink periods.
async function testReducedMotion(browser, port) {
  for (const reduced of [false, true]) {
    const page = await openPage(browser, port, {viewport: {width: 1024, height: 768}});
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: reduced ? 'reduce' : 'no-preference'}]);
    await pressKeys(page, ['Enter', 'Enter', 'Escape', 'Escape', 'd', 'i']);
    const cursor = await page.evaluate(() => window.velkarnLink.screen.cursorState());
    assert.ok(cursor.visible, 'the line editor shows the cursor');
    const looks = new Set();
    for (let i = 0; i < 12; ++i) {
      const pixels = await screenPixels(page);
      const cell = pixels.cell(cursor.x - 1, cursor.y - 1);
      const sample = [];
      for (let y = cell.top; y < cell.bottom; ++y) sample.push(pixels.image.at(cell.left + 1, y).join(','));
      looks.add(sample.join(' '));
      await new Promise(resolve => setTimeout(resolve, 90));
    }
    if (reduced) assert.equal(looks.size, 1, 'under reduced motion the cursor cell never changes');
    else assert.ok(looks.size > 1, 'the cursor blinks');

    // A blinking white X (attribute 9f) and a whole-cell cursor on blue, which it turns to
    // #cccc22: whether each shows, sample by sample.
    const cells = blankCells(0x1f);
    cells[2 * (10 * 80 + 10)] = 0x58;
    cells[2 * (10 * 80 + 10) + 1] = 0x9f;
    await showFixture(page, cells, {x: 21, y: 11, visible: true, start: 0, end: 7});
    const seen = {text: new Set(), cursor: new Set()};
    const shows = (pixels, x, y, colour) => {
      const cell = pixels.cell(x, y);
      for (let py = cell.top; py < cell.bottom; ++py) {
        for (let px = cell.left; px < cell.right; ++px) if (sameColour(pixels.image.at(px, py), colour)) return true;
      }
      return false;
    };
    for (let i = 0; i < 14; ++i) {
      const pixels = await screenPixels(page);
      seen.text.add(shows(pixels, 10, 10, Palette[15]));
      seen.cursor.add(shows(pixels, 20, 10, [0xcc, 0xcc, 0x22]));
      await new Promise(resolve => setTimeout(resolve, 110));
    }
    for (const what of ['text', 'cursor']) {
      assert.deepEqual([...seen[what]].sort(), reduced ? [true] : [false, true],
                       reduced ? `the blinking ${what} stays shown under reduced motion` : `the ${what} blinks`);
    }
    assert.deepEqual(page.errors, [], 'errors on the page');
    await page.close();
  }
  console.log('blinking: text and cursor blink, and stay shown under reduced motion');
}

// The page asks for nothing it lacks (a favicon of its own), fetches the wasm once, by its
// preload, and shows the first screen.
async function testLoading(browser, port) {
  const page = await browser.newPage();
  const requests = [];
  page.on('response', response => requests.push({url: new URL(response.url()).pathname, status: response.status()}));
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  await untilWaiting(page);
  const firstScreenMs = Date.now() - started;
  await new Promise(resolve => setTimeout(resolve, 300));  // a favicon request comes late
  const found = await page.evaluate(async () => {
    const icon = document.querySelector('link[rel~="icon"]');
    const response = icon ? await fetch(icon.href) : null;
    const wasm = performance.getEntriesByType('resource').filter(entry => entry.name.endsWith('/demoshell.wasm'));
    return {icon: icon && {status: response.status, type: response.headers.get('content-type')},
            wasm: wasm.map(entry => entry.initiatorType)};
  });
  assert.ok(found.icon, 'a favicon is named');
  assert.equal(found.icon.status, 200, 'the favicon is served');
  assert.match(found.icon.type, /^image\//, 'the favicon is an image');
  assert.deepEqual(requests.filter(request => request.status >= 400), [], 'requests that failed');
  assert.deepEqual(found.wasm, ['link'], 'the wasm fetched once, by its preload');
  await page.close();
  console.log(`loading: first screen after ${firstScreenMs} ms, favicon served, wasm preloaded`);
}

const {server, port} = await startServer(siteDirectory);
const browser = await launchBrowser();
try {
  await testFit(browser, port);
  await testDeviceScales(browser, port);
  await testBoxCharacters(browser, port);
  await testBlockCharacters(browser, port);
  await testPhone(browser, port);
  await testScreenReader(browser, port);
  await testReducedMotion(browser, port);
  await testLoading(browser, port);
} finally {
  await browser.close();
  server.kill();
}
