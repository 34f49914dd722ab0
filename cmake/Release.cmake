# What the released programs are named and dated by.

# The application id of each program: reverse DNS under "invalid", a top-level domain reserved
# never to be delegated (RFC 6761), so no one can own a domain whose ids clash with ours; the
# second label is the project's own name. It names the desktop entry, the icon, the metainfo
# and the desktop file name the program tells the window system.
set(APP_ID_PREFIX "invalid.dravel_ovaline.")

# The id of the program with the executable's name.
function(app_id program out)
    set(${out} "${APP_ID_PREFIX}${program}" PARENT_SCOPE)
endfunction()

# The day PROJECT_VERSION was released, for the man pages, the metainfo and the changelog;
# change them with the version.
set(RELEASE_DATE "2026-12-20")
set(RELEASE_DATE_RFC2822 "Sun, 20 Dec 2026 00:00:00 +0000")
set(RELEASE_DATE_EPOCH 1797724800)
