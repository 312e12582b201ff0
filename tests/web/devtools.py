"""A headless Chromium driven through the DevTools protocol over a pipe
(--remote-debugging-pipe): no WebSocket library and no npm package, only the
browser Debian installs and Python's standard library."""
import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

BROWSER_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--disable-extensions", "--mute-audio",
    "--remote-debugging-pipe",
]


class BrowserError(Exception):
    pass


class Browser:
    """One browser with one page. Commands wait for their answer; events
    that come meanwhile are kept for wait_for_event."""

    def __init__(self, executable="/usr/bin/chromium", width=1400, height=1100):
        self.profile = tempfile.mkdtemp(prefix="tarvex-browser-")
        # The browser reads commands from its fd 3 and writes answers to fd 4.
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()

        def place_pipes():
            # first above 4, so that neither end overwrites the other
            reading = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD, 10)
            writing = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD, 10)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(
            [executable, *BROWSER_FLAGS, f"--user-data-dir={self.profile}",
             f"--window-size={width},{height}", "about:blank"],
            # the child's 3 and 4 are kept: they are made before its other
            # descriptors are closed
            pass_fds=(3, 4), preexec_fn=place_pipes,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None
        targets = self.command("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.command("Target.attachToTarget", targetId=page["targetId"],
                                    flatten=True, session=None)["sessionId"]

    def close(self):
        try:
            self.command("Browser.close", session=None, timeout=5)
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("the browser did not answer in time")
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if ready:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise BrowserError("the browser closed its pipe")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def command(self, method, timeout=30, session="page", **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session == "page":
            session = self.session
        if session is not None:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise BrowserError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def wait_for_event(self, method, timeout=30, matches=lambda params: True):
        deadline = time.monotonic() + timeout
        while True:
            for event in self.events:
                if event["method"] == method and matches(event.get("params", {})):
                    self.events.remove(event)
                    return event.get("params", {})
            self.events.append(self._read_message(deadline))

    def evaluate(self, expression, timeout=30):
        result = self.command("Runtime.evaluate", expression=expression, returnByValue=True,
                              awaitPromise=True, timeout=timeout)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_until(self, expression, timeout=30, what=None):
        """Waits until `expression` is true in the page (one that throws, as
        while the page loads, is not yet true)."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                if self.evaluate(expression):
                    return
            except BrowserError:
                pass
            if time.monotonic() > deadline:
                raise BrowserError(f"waited {timeout} s for {what or expression}")
            time.sleep(0.05)

    def key(self, key, code=None, text=None, modifiers=0, windows_code=0):
        """A key pressed and released as a person would."""
        down = {"type": "keyDown", "key": key, "modifiers": modifiers,
                "windowsVirtualKeyCode": windows_code}
        if code:
            down["code"] = code
        if text is not None:
            down["text"] = text
        self.command("Input.dispatchKeyEvent", **down)
        self.command("Input.dispatchKeyEvent", type="keyUp", key=key, modifiers=modifiers,
                     windowsVirtualKeyCode=windows_code)

    def type_text(self, text):
        for character in text:
            self.key(character, text=character)

    def enter(self):
        self.key("Enter", code="Enter", text="\r", windows_code=13)
