#pragma once
// What the browser build asks of its page: a link opened in a new tab and
// the data folder written through to the browser's storage (IndexedDB). Only the browser build calls
// these; on the desktop they do nothing.
#include <string>

namespace gw {

class BrowserPage {
public:
    /// Opens `url` in a new tab without giving it this page (noopener). false where no page exists.
    static bool openLink(const std::string& url);
    /// Copies the data folder's files to IndexedDB after the current frame; calls made while a copy
    /// runs are folded into one more copy after it. Each copy replaces what is stored in one
    /// transaction, so a visit reads either the files of one copy or those of the next.
    static void persistFiles();
};

} // namespace gw
