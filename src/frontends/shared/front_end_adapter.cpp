// frontends/shared/front_end_adapter.cpp: the key queue, the record of the
// picture shown and typed text as keys, for the window and the web page.
#include "frontends/shared/front_end_adapter.h"

#include <cstring>

#include "display/code_page.h"

// Keys are only appended at `count`. A full queue drops the new key rather than overwriting one,
// and room comes back only when take_key empties the queue.
bool add_key(KeyQueue& queue, int key) {
    if (queue.count >= KeyQueue::room) return false;
    queue.keys[queue.count++] = key;
    return true;
}

int take_key(KeyQueue& queue) {
    if (queue.next >= queue.count) return 0;
    int key = queue.keys[queue.next++];
    // Once the last waiting key is taken, both indices go back to 0 so the whole room is reused.
    if (queue.next == queue.count) queue.next = queue.count = 0;
    return key;
}

int add_typed_text(KeyQueue& queue, const char* text) {
    // Keys are written right after the last waiting key. The room is what lies beyond `count`, so
    // keys already taken still hold space until the queue empties.
    int added = keys_of_typed_text(text, queue.keys + queue.count, KeyQueue::room - queue.count);
    queue.count += added;
    return added;
}

int keys_of_typed_text(const char* text, int* keys, int room) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t available = std::strlen(text);
    int count = 0;
    while (available > 0 && count < room) {
        std::size_t used = 0;
        char32_t character = decode_utf8(bytes, available, &used);
        if (used == 0) break;  // cut short at the end
        bool line_end = character == '\n' || character == '\r';
        // "\r\n" uses both bytes for one Enter, while a lone "\r" or "\n" is one Enter each. For
        // example, "a\r\nb" gives a, Enter, b.
        if (character == '\r' && available > 1 && bytes[1] == '\n') used = 2;  // one line end
        int code = line_end ? key_enter : code_of_typed_character(character);
        // A negative code leaves the character out, but its bytes are still used up.
        if (code >= 0) keys[count++] = code;
        bytes += used;
        available -= used;
    }
    return count;
}

bool picture_is_current(const ShownPicture& picture, const Screen& shown, CellCursor cursor) {
    // The picture is current only while it is valid and the screen's version, mode and cursor all
    // match what was last noted.
    return picture.valid && shown.version == picture.version && shown.mode == picture.mode &&
           cursor == picture.cursor;
}

void note_picture_shown(ShownPicture& picture, const Screen& shown, CellCursor cursor) {
    picture.valid = true;
    picture.version = shown.version;
    picture.mode = shown.mode;
    picture.cursor = cursor;
}
