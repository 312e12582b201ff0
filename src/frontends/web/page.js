// frontends/web/page.js: the page's half of the web front end, run before the
// program (Emscripten's --pre-js). It draws what the program hands over into
// the canvas, sized to the page by whole pixels; hands keys, pastes and the
// lines of ?run= to the program; puts dropped or picked data files into the
// program's folder; offers every file a command writes there (captures, the
// printer's listing) as a download; and keeps the command history in the
// browser's storage. Nothing here reaches the network.
(function () {
  'use strict';
  const folder = '/tarvex';  // the program's current folder
  const historyFolder = '/state/tarvex';  // XDG_STATE_HOME is /state
  const historyFile = historyFolder + '/history';
  const historyStorageKey = 'tarvex-history';
  const largestDataFile = 16 * 1024 * 1024;

  const element = (id) => document.getElementById(id);
  const canvas = element('screen');
  const context = canvas.getContext('2d');
  const status = element('status');
  const typedAhead = element('typed-ahead');
  const fileList = element('files');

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
  // pasted or picked something: lines from the address (?run=) can only
  // list what they write, so a link cannot start downloads on its own.
  let personActed = false;
  let ended = false;
  const fileStamps = new Map();  // what the folder held when last looked at
  let historyStamp = '';

  function say(text) {
    status.textContent = text;
  }

  // The largest whole multiple of the screen's 640 x 480 that fits the room
  // the page leaves, in device pixels; the fraction that fits when none does.
  // Every screen keeps the 4:3 shape of the monitor.
  function fitCanvas() {
    const box = element('screen-box');
    const ratio = window.devicePixelRatio || 1;
    const room = box.getBoundingClientRect();
    const height = window.innerHeight - room.top - element('below').offsetHeight - 8;
    const fits = Math.min(room.width * ratio / 640, Math.max(height, 120) * ratio / 480);
    const scale = fits >= 1 ? Math.floor(fits) : fits;
    canvas.style.width = (640 * scale / ratio) + 'px';
    canvas.style.height = (480 * scale / ratio) + 'px';
  }

  function wake() {
    if (wakeProgram !== null) {
      const resolve = wakeProgram;
      wakeProgram = null;
      resolve();
    }
  }

  // Hands one key to the program by the browser's name for it; true when the
  // program took it.
  function giveKey(name, ctrl) {
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    const taken = _tarvex_key_down(text, ctrl ? 1 : 0) !== 0;
    _free(text);
    return taken;
  }

  // Text as typed keys: every line end is Enter, so lines run one by one.
  function giveText(text) {
    for (const line of text.split(/\r\n|\n|\r/).entries()) {
      if (line[0] > 0) giveKey('Enter', false);
      for (const character of line[1]) giveKey(character, false);
    }
    wake();
  }

  function showTypedAhead(name) {
    if (computing && !ended) {
      const shown = name.length === 1 ? name : '<' + name + '>';
      typedAhead.textContent += shown;
    }
  }

  function onKeyDown(event) {
    // AltGr (reported as Ctrl and Alt on some systems) types characters such
    // as @ on many keyboards; Alt and Meta alone are the browser's.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if (ended || event.isComposing || event.metaKey || (event.altKey && !altGraph)) return;
    const target = event.target;
    if (target && (target.tagName === 'INPUT' || target.tagName === 'A' ||
                   target.tagName === 'BUTTON')) {
      return;
    }
    // Ctrl-V and Shift-Insert come back as the paste event.
    if ((event.ctrlKey && (event.key === 'v' || event.key === 'V')) ||
        (event.shiftKey && event.key === 'Insert')) {
      return;
    }
    if (giveKey(event.key, event.ctrlKey && !altGraph)) {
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
  function listenToPointer() {
    let pressedAt = null;
    const at = (event) => {
      const box = canvas.getBoundingClientRect();
      return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
              Math.floor((event.clientY - box.top) * canvas.height / box.height)];
    };
    const give = (action, from, to) => {
      if (!ended && _tarvex_pointer(action, from[0], from[1], to[0], to[1]) !== 0) wake();
    };
    canvas.addEventListener('mousemove', (event) => give(0, at(event), at(event)));
    canvas.addEventListener('wheel', (event) => {
      event.preventDefault();
      if (event.deltaY !== 0) give(event.deltaY < 0 ? 1 : 2, at(event), at(event));
    }, {passive: false});
    canvas.addEventListener('mousedown', (event) => {
      if (event.button === 0) pressedAt = at(event);
      if (event.button === 2) give(5, at(event), at(event));
    });
    canvas.addEventListener('mouseup', (event) => {
      if (event.button === 0 && pressedAt !== null) give(3, pressedAt, at(event));
      pressedAt = null;
    });
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  function onPaste(event) {
    if (ended) return;
    const text = event.clipboardData ? event.clipboardData.getData('text') : '';
    if (text) {
      personActed = personActed || event.isTrusted;
      event.preventDefault();
      giveText(text);
    }
  }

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

  Module.tarvexPage = {
    showPicture(pixels, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    },
    showText(text) {
      element('screen-text').textContent = text;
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
        say('');
      }
      typedAhead.textContent = '';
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
    if (lines.length > 0) {
      giveKey('Enter', false);  // past the title
      giveText(lines.join('\n') + '\n');
    }
  };

  Module.onExit = () => {
    ended = true;
    say('The program has ended. Reload the page to start it again.');
    document.body.dataset.ended = 'true';
  };

  Module.onAbort = (what) => {
    ended = true;
    say('The program stopped: ' + what + '. Reload the page to start it again.');
    document.body.dataset.ended = 'true';
  };

  Module.print = (line) => console.log(line);
  Module.printErr = (line) => console.warn(line);

  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('paste', onPaste);
  listenToPointer();
  window.addEventListener('resize', fitCanvas);
  element('pick').addEventListener('change', (event) => {
    personActed = true;
    for (const file of event.target.files) takeDataFile(file);
    event.target.value = '';
    event.target.blur();  // the keys that follow are the program's again
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    personActed = true;
    for (const file of event.dataTransfer.files) takeDataFile(file);
  });
  fitCanvas();
})();
