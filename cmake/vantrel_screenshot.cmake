# The window's screenshot, taken of the program on a virtual X server.
# Included from app/CMakeLists.txt: the current source and binary folders are app/'s.

# The screenshot that a software centre shows, taken of the program on a virtual X server. AppStream
# takes screenshots by web address only: the metainfo can name it once it has a public one.
option(VANTREL_BUILD_SCREENSHOT "Take a screenshot of the window on a virtual X server" OFF)
if(VANTREL_BUILD_SCREENSHOT)
    find_program(VANTREL_XVFB_RUN xvfb-run REQUIRED)
    set(VANTREL_SCREENSHOT ${CMAKE_CURRENT_BINARY_DIR}/vantrel-screenshot.png)
    add_custom_command(
        OUTPUT ${VANTREL_SCREENSHOT}
        COMMAND ${VANTREL_XVFB_RUN} -a bash ${PROJECT_SOURCE_DIR}/scripts/screenshot.sh
                $<TARGET_FILE:vantrel> ${VANTREL_SCREENSHOT}
        DEPENDS vantrel vantrel_layout_table ${PROJECT_SOURCE_DIR}/scripts/screenshot.sh
                ${PROJECT_SOURCE_DIR}/scripts/calculator_window.sh
        COMMENT "Taking a screenshot of the window"
        VERBATIM)
    add_custom_target(vantrel_screenshot ALL DEPENDS ${VANTREL_SCREENSHOT})
    install(FILES ${VANTREL_SCREENSHOT} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)
endif()
