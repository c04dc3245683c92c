# The browser build, made by scripts/web with emcc against the libraries it built from Debian's
# sources. Every object shares the game's memory with the ad and analytics threads, so all of them
# are built for threads; the engine's errors are C++ exceptions, which emcc leaves out unless asked.
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)

# groundwork_web_page(TARGET): the target becomes TARGET.html (from app/web/shell.html), TARGET.js,
# TARGET.wasm, TARGET.worker.js and TARGET.data, the assets the game loads packed for the page's file
# system (the examples folder is not loaded by the game; the two fonts come from fonts-dejavu-core).
function(groundwork_web_page target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(shell ${PROJECT_SOURCE_DIR}/app/web/shell.html)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" LINK_DEPENDS ${shell})
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${shell}"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file */assets/examples*"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sMAXIMUM_MEMORY=2GB
    -sTOTAL_STACK=8MB
    # The page is small and kept readable (Debian's emcc cannot run its HTML minifier anyway).
    -sMINIFY_HTML=0
    # A worker made on demand starts only once the frame that asked for it has returned, and some
    # frames wait for theirs (the navigation bake's tile threads, the analytics check): they come
    # from a pool made as the page loads, large enough for the navigation bake's threads (up to 8,
    # by the cores), the texture baker's 2, the ad network's 1, the analytics checks, the scene
    # parser and the sound clips a level synthesises in its first frames (nobody waits for those).
    "-sPTHREAD_POOL_SIZE=Math.min(navigator.hardwareConcurrency,8)+24"
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
    -sENVIRONMENT=web,worker)
endfunction()
