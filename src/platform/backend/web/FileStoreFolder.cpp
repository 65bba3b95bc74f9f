// The browser's data folder: emscripten's IDBFS mounted at the folder, filled from IndexedDB before the
// game starts and copied back to it (only changed files) by Persist(). The copy is asynchronous and runs
// between frames; the game saves with a write to a temporary file and a rename inside one frame, so what is
// copied back is never a half-saved file. A Persist() while a copy runs starts one more copy after it.
// Nothing is copied back before the folder was read in, nor after reading it failed: an empty folder
// copied back would wipe the records IndexedDB holds.
// Without IndexedDB (a browser or mode without it, storage blocked) the folder stays in memory and the game
// plays all the same; that, a failed read and a refused copy (a full quota) make Lasting() false, with the
// reason in the console (once for each reason). A copy the browser refuses aborts its transaction, which
// emscripten's IDBFS never reports (its callback would never run, and no copy would start again): the
// transactions of each copy are watched for that here.
#include "platform/backend/FileStore.h"

#include <emscripten.h>

namespace dunk {

namespace {

FileStore::ReadyCallback folderReady = nullptr;
bool lasting = true;

EM_JS(void, MountAndReadBack, (const char* folder), {
    const path = UTF8ToString(folder);
    const told = {};
    Module.dunkNotLasting = function(why) {
        if (!told[why]) console.warn("dunkstorm: the records cannot be kept in this browser: " + why);
        told[why] = true;
        _dunk_web_not_lasting();
    };
    // Each copy's callback runs once: with the first error or abort of its transactions, else as IDBFS says.
    const reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function(src, dst, callback) {
        const db = src.type === "remote" ? src.db : dst.db;
        let answered = false;
        const answer = function(error) {
            if (answered) return;
            answered = true;
            callback(error);
        };
        const open = db.transaction;
        db.transaction = function() {
            const transaction = open.apply(db, arguments);
            const failed = function(event) {
                answer(transaction.error || (event.target && event.target.error) || "the transaction was aborted");
            };
            transaction.addEventListener("abort", failed);
            transaction.addEventListener("error", failed);
            return transaction;
        };
        try {
            reconcile(src, dst, answer);
        } finally {
            db.transaction = open;
        }
    };
    try {
        FS.mkdir(path);
    } catch (error) {
        // already there
    }
    let database = null;
    try {
        database = typeof indexedDB !== "undefined" ? indexedDB : null;  // blocked storage may throw here
    } catch (error) {
        database = null;
    }
    const memoryOnly = function(why) {
        Module.dunkNotLasting(why);
        setTimeout(function() { _dunk_web_folder_ready(0); }, 0);
    };
    if (!database) return memoryOnly("the page has no IndexedDB");
    try {
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, function(error) {
            if (error) {
                Module.dunkNotLasting("the stored records could not be read (" + error +
                                      "); nothing is written back, so what IndexedDB holds is kept");
            } else {
                Module.dunkFolderRead = true;
            }
            _dunk_web_folder_ready(error ? 0 : 1);
        });
    } catch (error) {
        memoryOnly("IndexedDB refused the page (" + error + ")");
    }
});

EM_JS(void, CopyBack, (), {
    if (!Module.dunkFolderRead) return;  // an empty folder copied back would wipe what was stored
    if (Module.dunkSyncing) { Module.dunkSyncAgain = true; return; }
    Module.dunkSyncing = true;
    FS.syncfs(false, function(error) {
        Module.dunkSyncing = false;
        if (error) Module.dunkNotLasting("the browser refused to store them (" + error + ")");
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

bool FileStore::Lasting() { return lasting; }

}  // namespace dunk

extern "C" {
EMSCRIPTEN_KEEPALIVE void dunk_web_folder_ready(int readBack) {
    if (dunk::folderReady != nullptr) dunk::folderReady(readBack != 0);
}
EMSCRIPTEN_KEEPALIVE void dunk_web_persist() { dunk::FileStore::Persist(); }
EMSCRIPTEN_KEEPALIVE void dunk_web_not_lasting() { dunk::lasting = false; }
}
