# The window's screenshot, taken of the program on a virtual X server: the picture of the window in
# docs/ is one, which tests/package keeps from drifting. A software centre shows one too, but
# AppStream takes screenshots by web address only: the metainfo can name it once it has a public
# one. The build's default target starts no X server: the screenshot is taken when asked, by the
# target vantrel_screenshot or by the tests that check it.
# Included from app/CMakeLists.txt: the current source and binary folders are app/'s.
# Its option is declared with the others (cmake/vantrel_options.cmake).
if(VANTREL_BUILD_SCREENSHOT)
    # A virtual X server for each test, on a display number that the server takes itself.
    find_program(VANTREL_XVFB Xvfb REQUIRED)
    set(VANTREL_XVFB_RUN ${PROJECT_SOURCE_DIR}/cmake/xvfb-run.sh)
    set(VANTREL_SCREENSHOT ${CMAKE_CURRENT_BINARY_DIR}/vantrel-screenshot.png)
    add_custom_command(
        OUTPUT ${VANTREL_SCREENSHOT}
        COMMAND ${VANTREL_XVFB_RUN} -a bash ${PROJECT_SOURCE_DIR}/scripts/screenshot.sh
                $<TARGET_FILE:vantrel> ${VANTREL_SCREENSHOT}
        DEPENDS vantrel vantrel_layout_table ${PROJECT_SOURCE_DIR}/scripts/screenshot.sh
                ${PROJECT_SOURCE_DIR}/scripts/calculator_window.sh
        COMMENT "Taking a screenshot of the window"
        VERBATIM)
    add_custom_target(vantrel_screenshot DEPENDS ${VANTREL_SCREENSHOT})
endif()
