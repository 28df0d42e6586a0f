// The page's side of the web back end (platform/web/web_backend.cpp): what Module.velkarnPage
// gives and takes. One link lives as long as one run of the program; the page's one AudioContext
// (sound below) outlives them all.

// The page's sound: one AudioContext for every run, made once the user did something on the
// page (Web Audio may only start then), and whether tones are heard at all.
export const sound = {
  context: null,
  on: true,
  enable() {
    if (this.context === null && typeof AudioContext === 'function') this.context = new AudioContext();
    if (this.context !== null && this.context.state === 'suspended') this.context.resume().catch(() => {});
  },
};

const CtrlC = 3;

export class BackendLink {
  constructor(screen, monochrome, onEnded) {
    this.screen = screen;
    this.monochrome = monochrome;
    this.onEnded = onEnded;
    this.queue = [];
    this.wake = null;
    this.breakGiven = false;
    this.cursor = {x: 1, y: 1, visible: false};
    this.afterPresent = null;  // called with the cursor after each frame
    // Read by the page's test: the program is waiting for input and has taken all it was given.
    this.waiting = false;
    this.given = 0;
    this.taken = 0;
    this.tones = [];  // {hz, ms} of every tone played, heard or not
    this.tone = null;
  }

  setGlyphs(table) { this.screen.setGlyphs(table); }
  present(cells, cursor) {
    this.cursor = cursor;
    this.screen.draw(cells, cursor);
    if (this.afterPresent) this.afterPresent(cursor);
  }

  give(item) {
    this.queue.push(item);
    ++this.given;
    // Ctrl+C is seen at once, behind whatever waits (the back end decides whether it is a key).
    if (item.bytes && item.bytes.includes(CtrlC)) this.breakGiven = true;
    if (this.wake) this.wake();
  }

  takeBreak() {
    const given = this.breakGiven;
    this.breakGiven = false;
    return given;
  }

  // 0 for nothing, the byte count of a key's bytes, or -1 for a mouse event.
  nextInput(heap, buffer, size) {
    const item = this.queue.shift();
    if (item === undefined) return 0;
    ++this.taken;
    if (item.mouse) {
      heap.set(item.mouse, buffer);
      return -1;
    }
    const bytes = item.bytes.subarray(0, size);
    heap.set(bytes, buffer);
    return bytes.length;
  }

  // Until something is given, or (withinMs >= 0) that many milliseconds pass.
  inputArrived(withinMs) {
    if (this.queue.length > 0 || this.breakGiven) return Promise.resolve();
    this.waiting = true;
    return new Promise(resolve => {
      let timer = null;
      this.wake = () => {
        clearTimeout(timer);
        this.wake = null;
        this.waiting = false;
        resolve();
      };
      if (withinMs >= 0) timer = setTimeout(this.wake, withinMs);
    });
  }

  startTone(hz) {
    this.stopTone();
    this.tone = {hz, started: performance.now(), oscillator: null};
    const audio = sound.context;
    if (audio === null || !sound.on) return;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    gain.gain.value = 0.08;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    this.tone.oscillator = oscillator;
  }

  stopTone() {
    if (this.tone === null) return;
    if (this.tone.oscillator) this.tone.oscillator.stop();
    this.tones.push({hz: this.tone.hz, ms: performance.now() - this.tone.started});
    this.tone = null;
  }

  ended(status, report) {
    this.stopTone();
    this.waiting = false;
    this.onEnded(status, report);
  }
}
