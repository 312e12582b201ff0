// tests/support/fifo_watch.h: runs a command that is handed a FIFO and must
// not wait on it. Should the command wait after all, the test does not hang:
// after five seconds the FIFO's other end is opened to let the command go,
// and the test learns that it waited.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

enum class FifoUse { read, write };

// Makes a FIFO at `path`, runs `command` (which opens it to `use` it), removes
// the FIFO; true when the command did not wait on it.
inline bool runs_without_waiting_on_fifo(const std::string& path, FifoUse use,
                                         const std::function<void()>& command) {
    if (mkfifo(path.c_str(), 0600) != 0) {
        ADD_FAILURE() << "cannot make the FIFO " << path;
        return false;
    }
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool waited = false;
    int held_reader = -1;  // kept open until the command is done, so its writes find a reader
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) return;
        waited = true;
        if (use == FifoUse::read) {
            int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);  // the reader then sees the end
            if (writer >= 0) close(writer);
        } else {
            held_reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        }
    });
    command();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watch.join();
    if (held_reader >= 0) close(held_reader);
    unlink(path.c_str());
    return !waited;
}
