// The browser's data folder: emscripten's IDBFS mounted at the folder, filled from IndexedDB before the
// game starts and copied back to it (only changed files) by Persist(). The copy is asynchronous and runs
// between frames; the game saves with a write to a temporary file and a rename inside one frame, so what is
// copied back is never a half-saved file. A Persist() while a copy runs starts one more copy after it.
// Nothing is copied back before the folder was read in, nor after reading it failed: an empty folder
// copied back would wipe the records IndexedDB holds.
#include "platform/backend/FileStore.h"

#include <emscripten.h>

namespace dunk {

namespace {

FileStore::ReadyCallback folderReady = nullptr;

EM_JS(void, MountAndReadBack, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdir(path);
    } catch (error) {
        // already there
    }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) {
            console.error("dunkstorm: the stored records could not be read: " + error +
                          "; nothing is written back, so what IndexedDB holds is kept");
        } else {
            Module.dunkFolderRead = true;
        }
        _dunk_web_folder_ready(error ? 0 : 1);
    });
});

EM_JS(void, CopyBack, (), {
    if (!Module.dunkFolderRead) return;  // an empty folder copied back would wipe what was stored
    if (Module.dunkSyncing) { Module.dunkSyncAgain = true; return; }
    Module.dunkSyncing = true;
    FS.syncfs(false, function(error) {
        Module.dunkSyncing = false;
        if (error) console.error("dunkstorm: the records could not be stored in the browser: " + error);
        if (Module.dunkSyncAgain) { Module.dunkSyncAgain = false; _dunk_web_persist(); }
    });
});

}  // namespace

std::filesystem::path FileStore::DefaultFolder() { return "/data"; }

void FileStore::OpenFolder(const std::filesystem::path& folder, ReadyCallback ready) {
    folderReady = ready;
    MountAndReadBack(folder.c_str());
}

void FileStore::Persist() { CopyBack(); }

}  // namespace dunk

extern "C" {
EMSCRIPTEN_KEEPALIVE void dunk_web_folder_ready(int readBack) {
    if (dunk::folderReady != nullptr) dunk::folderReady(readBack != 0);
}
EMSCRIPTEN_KEEPALIVE void dunk_web_persist() { dunk::FileStore::Persist(); }
}
