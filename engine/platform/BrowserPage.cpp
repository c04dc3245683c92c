#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gw {

bool BrowserPage::openLink(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // The link reaches the page as a string argument, never as script text.
    return EM_ASM_INT(
               {
                   window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer');
                   return 1;
               },
               url.c_str()) != 0;
#else
    (void)url;
    return false;
#endif
}

void BrowserPage::persistFiles() {
#ifdef __EMSCRIPTEN__
    // The page's shell (web/shell.html) owns the mount and the copy; without it there is nothing to do.
    EM_ASM({
        if (Module.gwPersistFiles) Module.gwPersistFiles();
    });
#endif
}

} // namespace gw
