#pragma once

#include <functional>
#include <string>

namespace engine::web {

// A folder of the browser build's file system kept in the page's IndexedDB, so that what is
// written there survives a reload. Files are written as anywhere else (atomic renames
// included); flush() copies the folder's state to the database in one transaction.
class BrowserStorage {
public:
    // Mounts `folder` and loads what the database holds, then calls `ready` (true when the
    // database could be read; false: the folder works, but only for this page's life).
    static void mount(const std::string& folder, std::function<void(bool)> ready);
    // Queues a copy to the database; copies never overlap, and one asked for while another
    // runs follows it.
    static void flush();
    static bool isPersistent();
};

}  // namespace engine::web
