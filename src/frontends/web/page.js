// frontends/web/page.js: the page's half of the web front end, a script of
// its own loaded before the program (tarvex.js), which takes the Module
// record it sets up; it calls the program's runtime (FS, ENV, the exported
// functions) once that has loaded. It draws what the program hands over into
// the canvas, as large as the window allows; hands keys, typed and pasted
// text, the row of touch keys and the lines of ?run= to the program; speaks
// each new line of the dialogue through a live region and copies the
// dialogue; puts dropped or picked data files into the program's folder;
// offers every file a command writes there (captures, the printer's listing)
// as a download; keeps the command history in the browser's storage; and
// registers the worker that keeps the page for offline use; plays the
// graph's sound at its key. Nothing here reaches beyond the page's own server.
(function () {
  'use strict';
  const Module = window.Module = window.Module || {};
  const folder = '/tarvex';  // the program's current folder
  const historyFolder = '/state/tarvex';  // XDG_STATE_HOME is /state, outside the folder
  const historyFile = historyFolder + '/history';
  const historyStorageKey = 'tarvex-history';
  const largestDataFile = 16 * 1024 * 1024;
  const linkKeyRoom = 16384;  // the program's queue of keys (KeyQueue::room)
  const transcriptLines = 2000;  // dialogue lines kept for copying
  const monitorWidth = 640, monitorHeight = 480;  // the 4:3 shape every screen is shown in
  const besideWidth = 220;  // the panel's width when it stands beside the screen

  const element = (id) => document.getElementById(id);
  const main = element('main');
  const canvas = element('screen');
  const context = canvas.getContext('2d');
  const typing = element('typing');
  const panel = element('panel');
  const status = element('status');
  const typedAhead = element('typed-ahead');
  const fileList = element('files');
  const said = element('said');
  const touchKeys = element('touch-keys');
  // The program's picture at its own size, one pixel per screen pixel; the
  // canvas shows it enlarged.
  const picture = document.createElement('canvas');
  picture.id = 'picture';
  picture.hidden = true;
  picture.width = monitorWidth;
  picture.height = monitorHeight;
  document.body.appendChild(picture);
  const pictureContext = picture.getContext('2d');

  let wakeProgram = null;  // resolves the program's wait for a key
  // The program's turn comes back through a message, not a timer: a timer
  // waits at least 4 ms once nested, and a second in a hidden tab.
  const turns = new MessageChannel();
  let endTurn = null;
  turns.port1.onmessage = () => {
    const resolve = endTurn;
    endTurn = null;
    resolve();
  };
  let computing = false;
  // Files are downloaded by themselves only once the person has typed,
  // pasted or picked something.
  let personActed = false;
  let ended = false;
  let standingNote = '';  // what the status line says when nothing else is to say
  // Escape then Tab lets the keyboard leave the program (Tab alone completes).
  let escapePressed = false;
  const fileStamps = new Map();  // what the folder held when last looked at
  let historyStamp = '';
  // The dialogue: the line being written, the lines written, and whether the
  // next line starts the answer of a new command (the live region then
  // holds only that answer's lines).
  let dialogueLine = '';
  const transcript = [];
  let newAnswer = true;
  let showScale = 1;  // device pixels to a pixel of the 640 x 480 monitor (fitScreen)
  // The graph's sound: the page's audio, made and woken by the key that plays
  // it (a page may start sound only from a person's key), and what plays.
  let audio = null;
  let playing = null;
  // What the page handed over, for its tests to read: the sounds started
  // (frames, channels, rate, the mean size of their samples, the audio's
  // state).
  const handedOver = {sounds: []};

  function say(text) {
    status.textContent = text;
  }

  // --- the screen's size

  // The smallest number of device pixels that is a whole number of the
  // browser's layout units (1/64 of a CSS pixel): a canvas of a multiple of
  // it is shown one canvas pixel to one device pixel, without resampling.
  function deviceUnit(ratio) {
    for (let unit = 1; unit <= 16; ++unit) {
      const units = unit * 64 / ratio;
      if (Math.abs(units - Math.round(units)) < 1e-6) return unit;
    }
    return 1;
  }

  // The screen takes the largest 4:3 size the window allows, with the panel
  // below it or beside it, whichever leaves the larger screen. It is scaled
  // by a whole number of device pixels where that fills at least 90 % of the
  // window's width or height, else by the fraction that fills it. Its size
  // and place are whole device pixels (see drawScreen).
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const unit = deviceUnit(ratio);
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const margin = 2, gap = 4;  // CSS pixels round the page and between its parts
    main.className = 'below';
    panel.style.width = (width - 2 * margin) + 'px';
    const panelHeight = panel.offsetHeight;
    const belowFit = Math.min((width - 2 * margin) / monitorWidth,
                              (height - 2 * margin - gap - panelHeight) / monitorHeight);
    const besideFit = Math.min((width - 2 * margin - gap - besideWidth) / monitorWidth,
                               (height - 2 * margin) / monitorHeight);
    const beside = besideFit > belowFit;
    const fits = Math.max(Math.max(belowFit, besideFit) * ratio, 0.25);  // device pixels
    const whole = Math.floor(fits);
    const wholeFills = whole >= 1 && (whole * monitorWidth >= 0.9 * width * ratio ||
                                      whole * monitorHeight >= 0.9 * height * ratio);
    showScale = wholeFills ? whole : fits;
    // device pixels, 4:3 in whole units
    const step = 4 * unit;
    const shownWidth = Math.max(step, Math.floor(monitorWidth * showScale / step) * step);
    const shownHeight = shownWidth * 3 / 4;
    const inUnits = (pixels) => Math.round(pixels / unit) * unit;
    const top = Math.ceil(margin * ratio / unit) * unit;
    const left = inUnits(beside ? (width * ratio - shownWidth - (gap + besideWidth) * ratio) / 2
                                : (width * ratio - shownWidth) / 2);
    const box = element('screen-box');
    box.style.left = (left / ratio) + 'px';
    box.style.top = (top / ratio) + 'px';
    box.style.width = canvas.style.width = (shownWidth / ratio) + 'px';
    box.style.height = canvas.style.height = (shownHeight / ratio) + 'px';
    main.className = beside ? 'beside' : 'below';
    if (beside) {
      panel.style.left = ((left + shownWidth) / ratio + gap) + 'px';
      panel.style.top = margin + 'px';
      panel.style.width = besideWidth + 'px';
    } else {
      panel.style.left = margin + 'px';
      panel.style.top = ((top + shownHeight) / ratio + gap) + 'px';
    }
    if (canvas.width !== shownWidth || canvas.height !== shownHeight) {
      canvas.width = shownWidth;
      canvas.height = shownHeight;
    }
    drawScreen();
  }

  // The picture into the canvas at the device's own pixels, each taking the
  // colour of the nearest screen pixel: the screen's pixels differ in width
  // by one device pixel at most (none at a whole scale) and no row is lost.
  // Only a screen smaller than its pixels (below one device pixel to a
  // pixel, where the nearest pixels would drop rows) is scaled smoothly.
  function drawScreen() {
    const sharp = canvas.width >= picture.width && canvas.height >= picture.height;
    context.imageSmoothingEnabled = !sharp;
    context.imageSmoothingQuality = 'high';
    context.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }

  // --- keys and text for the program

  function wake() {
    if (wakeProgram !== null) {
      const resolve = wakeProgram;
      wakeProgram = null;
      resolve();
    }
  }

  // Calls the program's `take` with `text` as a string of its memory.
  function withText(text, take) {
    const size = lengthBytesUTF8(text) + 1;
    const bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    const result = take(bytes);
    _free(bytes);
    return result;
  }

  // Hands one key to the program by the browser's name for it; true when the
  // program took it. The key that plays the graph's sound wakes the page's
  // audio while the press lasts.
  function giveKey(name, ctrl, shift) {
    const taken = withText(name, (bytes) => _tarvex_key_down(bytes, ctrl ? 1 : 0, shift ? 1 : 0));
    if (taken === 2) readyAudio();
    return taken !== 0;
  }

  function readyAudio() {
    const AudioOfPage = window.AudioContext || window.webkitAudioContext;
    if (!AudioOfPage) return;
    if (audio === null) audio = new AudioOfPage();
    if (audio.state === 'suspended') audio.resume();
  }

  // Text as typed keys: every line end is Enter, so lines run one by one.
  function giveText(text) {
    if (ended || text === '') return;
    withText(text, _tarvex_type_text);
    wake();
  }

  function showTypedAhead(name) {
    if (computing && !ended) {
      const shown = name.length === 1 ? name : '<' + name + '>';
      typedAhead.textContent += shown;
    }
  }

  // Whether a key press on `target` is the program's: on the command line
  // (the text field over the screen) or on nothing in particular; the page's
  // controls keep theirs.
  function forTheProgram(target) {
    return target === typing || target === document.body || target === canvas ||
           target === null || target === document || target === document.documentElement;
  }

  function onKeyDown(event) {
    // AltGr (reported as Ctrl and Alt on some systems) types characters such
    // as @ on many keyboards; Alt and Meta alone are the browser's.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if (ended || event.isComposing || event.metaKey || (event.altKey && !altGraph)) return;
    if (!forTheProgram(event.target)) return;
    // a soft keyboard's key: its text comes as input
    if (event.key === 'Unidentified' || event.key === 'Process') return;
    if (['Shift', 'Control', 'Alt', 'AltGraph', 'CapsLock'].includes(event.key)) return;
    if (event.key === 'Tab' && escapePressed) {
      escapePressed = false;
      return;  // the browser moves the focus on
    }
    escapePressed = event.key === 'Escape';
    // Ctrl-V and Shift-Insert come back as the paste event.
    if ((event.ctrlKey && (event.key === 'v' || event.key === 'V')) ||
        (event.shiftKey && event.key === 'Insert')) {
      return;
    }
    if (giveKey(event.key, event.ctrlKey && !altGraph, event.shiftKey)) {
      personActed = personActed || event.isTrusted;
      event.preventDefault();
      showTypedAhead(event.key);
      wake();
    }
  }

  // The pointer over the canvas, in screen pixels (one canvas pixel each):
  // motion, the wheel, a box dragged with the first button (a click when it
  // hardly moved), the second button. The numbers are the program's
  // PointerAction: move, wheel_in, wheel_out, box, click, back.
  // The text field lies over the screen and takes the pointer's events; they
  // are placed on the screen's own pixels.
  function listenToPointer() {
    let pressedAt = null;
    // CSS pixels on both sides: the canvas's box as laid out, whatever the
    // device's pixel ratio and the page's zoom.
    const box = () => canvas.getBoundingClientRect();
    const at = (event) => {
      const shown = box();
      return [Math.floor((event.clientX - shown.left) * picture.width / shown.width),
              Math.floor((event.clientY - shown.top) * picture.height / shown.height)];
    };
    const give = (action, from, to, held = false) => {
      if (!ended && _tarvex_pointer(action, from[0], from[1], to[0], to[1], held ? 1 : 0) !== 0) {
        wake();
      }
    };
    // a move with the first button held is a drag (slide's knob follows it)
    typing.addEventListener('mousemove',
                            (event) => give(0, at(event), at(event), pressedAt !== null));
    // Over the whole screen, the dialogue too (where the wheel pages back
    // through it). A wheel's notch is one step; a touchpad's many small
    // movements add up to one.
    const wheelStep = 50;  // CSS pixels
    let wheelMoved = 0;
    typing.addEventListener('wheel', (event) => {
      event.preventDefault();
      const lines = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? 20 : 1;
      const pages = event.deltaMode === WheelEvent.DOM_DELTA_PAGE ? box().height : 1;
      wheelMoved += event.deltaY * lines * pages;
      if (Math.abs(wheelMoved) < wheelStep) return;
      give(wheelMoved < 0 ? 1 : 2, at(event), at(event));
      wheelMoved = 0;
    }, {passive: false});
    typing.addEventListener('mousedown', (event) => {
      if (event.button === 0) pressedAt = at(event);
      if (event.button === 2) give(5, at(event), at(event));
    });
    typing.addEventListener('mouseup', (event) => {
      if (event.button === 0 && pressedAt !== null) give(3, pressedAt, at(event));
      pressedAt = null;
    });
    typing.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  function onPaste(event) {
    if (ended || !forTheProgram(event.target)) return;
    const text = event.clipboardData ? event.clipboardData.getData('text') : '';
    if (text) {
      personActed = personActed || event.isTrusted;
      event.preventDefault();
      giveText(text);
    }
  }

  // What a soft keyboard (or dictation, or an input method) commits into the
  // text field goes to the program, and the field is emptied again.
  function takeTyping() {
    const text = typing.value;
    typing.value = '';
    if (text !== '') {
      personActed = true;
      giveText(text);
    }
  }

  function onBeforeInput(event) {
    if (ended) {
      event.preventDefault();
      return;
    }
    if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      event.preventDefault();
      takeTyping();
      pressKey('Enter', false);
    } else if (event.inputType === 'deleteContentBackward' && typing.value === '') {
      event.preventDefault();
      pressKey('Backspace', false);
    }
  }

  // A key of the row under the screen, or of the page's own.
  function pressKey(name, ctrl) {
    if (ended) return;
    personActed = true;
    if (giveKey(name, ctrl, false)) {
      showTypedAhead(ctrl ? '^' + name.toUpperCase() : name);
      wake();
    }
  }

  // --- the dialogue, spoken and copied

  function addDialogueLine(line) {
    transcript.push(line);
    if (transcript.length > transcriptLines) transcript.shift();
    if (line.trim() === '') return;
    if (newAnswer) {
      said.textContent = '';
      newAnswer = false;
    }
    const spoken = document.createElement('p');
    spoken.textContent = line;
    said.appendChild(spoken);
  }

  function dialogueText() {
    return transcript.concat(dialogueLine === '' ? [] : [dialogueLine]).join('\n') + '\n';
  }

  async function copyDialogue() {
    const text = dialogueText();
    try {
      await navigator.clipboard.writeText(text);
    } catch (error) {
      // no clipboard permission: copy through a selection
      const holder = document.createElement('textarea');
      holder.value = text;
      document.body.appendChild(holder);
      holder.select();
      const copied = document.execCommand('copy');
      holder.remove();
      if (!copied) {
        say('The browser did not let the page copy.');
        return;
      }
    }
    say('The dialogue is on the clipboard.');
  }

  // --- files

  // A file's name in the program's folder: its last part, with only the
  // characters a command line takes well.
  function folderName(name) {
    const last = name.split(/[\\/]/).pop().replace(/[^A-Za-z0-9._-]/g, '_');
    return last === '' || last === '.' || last === '..' ? 'data.dat' : last;
  }

  function stampOf(stat) {
    return stat.mtime.getTime() + ':' + stat.size;
  }

  async function takeDataFile(file) {
    if (file.size > largestDataFile) {
      say(file.name + ' is larger than a data file can be here (16 MB).');
      return;
    }
    const name = folderName(file.name);
    FS.writeFile(folder + '/' + name, new Uint8Array(await file.arrayBuffer()));
    fileStamps.set(folder + '/' + name, stampOf(FS.stat(folder + '/' + name)));
    say(name + ' is in the program\'s folder: type  cfit ' + name);
  }

  function offerDownload(path, data) {
    const name = path.slice(folder.length + 1);
    const url = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
    let item = fileList.querySelector('li[data-name="' + CSS.escape(name) + '"]');
    if (item === null) {
      item = document.createElement('li');
      item.dataset.name = name;
      fileList.appendChild(item);
    } else {
      URL.revokeObjectURL(item.querySelector('a').href);
      item.textContent = '';
    }
    const link = document.createElement('a');
    link.href = url;
    link.download = name.replace(/\//g, '_');
    link.textContent = name;
    item.appendChild(link);
    item.appendChild(document.createTextNode(' (' + data.length + ' bytes)'));
    element('files-box').hidden = false;
    if (personActed) link.click();
  }

  // Every file below `path` and its stamp.
  function filesBelow(path, found) {
    for (const name of FS.readdir(path)) {
      if (name === '.' || name === '..') continue;
      const full = path + '/' + name;
      const stat = FS.stat(full);
      if (FS.isDir(stat.mode)) {
        filesBelow(full, found);
      } else if (FS.isFile(stat.mode)) {
        found.set(full, stampOf(stat));
      }
    }
    return found;
  }

  function keepHistory() {
    let stat;
    try {
      stat = FS.stat(historyFile);
    } catch (error) {
      return;  // no line kept yet
    }
    const stamp = stampOf(stat);
    if (stamp === historyStamp) return;
    historyStamp = stamp;
    const bytes = FS.readFile(historyFile);
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    try {
      localStorage.setItem(historyStorageKey, text);
    } catch (error) {
      // storage full or refused: the lines stay for this visit
    }
  }

  function restoreHistory() {
    FS.mkdirTree(historyFolder);
    let text = null;
    try {
      text = localStorage.getItem(historyStorageKey);
    } catch (error) {
      return;
    }
    if (text === null) return;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xFF;
    FS.writeFile(historyFile, bytes);
    historyStamp = stampOf(FS.stat(historyFile));
  }

  // The lines of ?run=, typed after the title as if by hand; they write no
  // file. A link with more keys than the program takes at once runs its
  // first whole lines and says so.
  function runLink(lines) {
    const text = lines.join('\n');
    const count = text.split(/\r\n|\n|\r/).length;
    // the first Enter passes the title
    const ran = withText('\n' + text + '\n', _tarvex_type_link) - 1;
    standingNote = ran < count
      ? 'The link\'s lines are longer than the page takes at once (' + linkKeyRoom +
        ' keys): the first ' + Math.max(ran, 0) + ' of its ' + count + ' lines ran.'
      : '';
    say(standingNote);
    wake();
  }

  // A page that ended starts afresh when reloaded: the link's lines, which may
  // have ended it, are taken out of the address.
  function end(note) {
    ended = true;
    say(note);
    document.body.dataset.ended = 'true';
    if (window.location.search !== '') {
      window.history.replaceState(null, '', window.location.pathname);
    }
  }

  Module.tarvexPage = {
    showPicture(pixels, width, height) {
      if (picture.width !== width || picture.height !== height) {
        picture.width = width;
        picture.height = height;
      }
      pictureContext.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height),
                                  0, 0);
      drawScreen();
    },
    // The graph's sound (16-bit samples, `channels` to a frame) from its
    // start; a sound still playing stops. False when the browser gives the
    // page no sound (the program then says so).
    playSound(samples, channels, rate) {
      if (audio === null) return false;
      const frames = samples.length / channels;
      const buffer = audio.createBuffer(channels, frames, rate);
      let level = 0;
      for (let channel = 0; channel < channels; ++channel) {
        const data = buffer.getChannelData(channel);
        for (let frame = 0; frame < frames; ++frame) {
          const sample = samples[frame * channels + channel];
          data[frame] = sample / 32768;
          level += Math.abs(sample);
        }
      }
      if (playing !== null) playing.stop();
      playing = audio.createBufferSource();
      playing.buffer = buffer;
      playing.connect(audio.destination);
      playing.start();
      say('The graph\'s sound plays (' + Math.round(frames / rate) + ' s).');
      handedOver.sounds.push({frames: frames, channels: channels, rate: rate,
                              level: level / samples.length, state: audio.state});
      return true;
    },
    handedOver: handedOver,
    showText(text) {
      element('screen-text').textContent = text;
    },
    showDialogue(text) {
      const lines = (dialogueLine + text).replace(/\r/g, '').split('\n');
      dialogueLine = lines.pop();
      for (const line of lines) addDialogueLine(line.trimEnd());
    },
    noteComputing() {
      if (!computing) {
        computing = true;
        say('Working: Ctrl-C or Escape stops it.');
      }
    },
    // Offers what the last command wrote and keeps the history.
    takeFiles() {
      // (no destructuring: Emscripten's JavaScript optimiser predates it)
      for (const file of filesBelow(folder, new Map())) {
        if (fileStamps.get(file[0]) !== file[1]) {
          fileStamps.set(file[0], file[1]);
          try {
            offerDownload(file[0], FS.readFile(file[0]));
          } catch (error) {
            say(file[0].slice(folder.length + 1) + ' cannot be offered: it cannot be read.');
          }
        }
      }
      keepHistory();
    },
    // The page's turn while the program computes: its events, then the program.
    takeTurn() {
      return new Promise((resolve) => {
        endTurn = resolve;
        turns.port2.postMessage(null);
      });
    },
    keyArrives() {
      if (computing) {
        computing = false;
        say(standingNote);
      }
      typedAhead.textContent = '';
      newAnswer = true;
      return new Promise((resolve) => { wakeProgram = resolve; });
    },
  };

  Module.preRun = (Module.preRun || []).concat([() => {
    ENV.XDG_STATE_HOME = '/state';
    FS.mkdirTree(folder);
    FS.chdir(folder);
    restoreHistory();
  }]);

  Module.onRuntimeInitialized = () => {
    filesBelow(folder, fileStamps);
    const lines = new URLSearchParams(window.location.search).getAll('run');
    if (lines.length > 0) runLink(lines);
  };

  Module.onExit = () => end('The program has ended. Reload the page to start it again.');
  Module.onAbort = (what) => end('The program stopped: ' + what +
                                 '. Reload the page to start it again.');

  Module.print = (line) => console.log(line);
  Module.printErr = (line) => console.warn(line);

  // Opened from the disk the page cannot load its program: the browser keeps
  // a page's files from it. The status line says how to serve it instead.
  if (window.location.protocol === 'file:') {
    Module.instantiateWasm = () => {
      say('Opened as a file, the page cannot start the program. Serve the folder: ' +
          'run  tools/web.sh --serve  and open http://127.0.0.1:8080/');
      return {};
    };
  } else if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service_worker.js').catch(() => {
      // not kept for offline use; the page works as it is
    });
  }

  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('paste', onPaste);
  typing.addEventListener('beforeinput', onBeforeInput);
  typing.addEventListener('input', (event) => {
    if (!event.isComposing) takeTyping();
  });
  typing.addEventListener('compositionend', takeTyping);
  window.addEventListener('resize', fitScreen);
  new ResizeObserver(fitScreen).observe(panel);
  for (const key of touchKeys.querySelectorAll('button')) {
    // the text field keeps the focus, so the soft keyboard stays
    key.addEventListener('pointerdown', (event) => event.preventDefault());
    key.addEventListener('click', () => pressKey(key.dataset.key, key.dataset.ctrl === 'true'));
  }
  const showKeys = element('show-keys');
  function showTouchKeys(shown) {
    touchKeys.hidden = !shown;
    showKeys.setAttribute('aria-expanded', String(shown));
  }
  showKeys.addEventListener('click', () => showTouchKeys(touchKeys.hidden));
  showTouchKeys(window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0);
  element('show-help').addEventListener('click', () => element('help').showModal());
  element('copy-dialogue').addEventListener('click', copyDialogue);
  element('describe').addEventListener('click', () => {
    personActed = true;
    giveText('describe\n');
  });
  listenToPointer();
  element('pick').addEventListener('change', (event) => {
    personActed = true;
    for (const file of event.target.files) takeDataFile(file);
    event.target.value = '';
    typing.focus();  // the keys that follow are the program's again
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    personActed = true;
    for (const file of event.dataTransfer.files) takeDataFile(file);
  }, true);
  fitScreen();
  typing.focus();
})();
