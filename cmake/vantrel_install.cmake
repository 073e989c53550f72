# What the program installs: the program, and on Linux its desktop files, icons and licence.
# Included from app/CMakeLists.txt: the current source and binary folders are app/'s.

install(TARGETS vantrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(UNIX AND NOT APPLE)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VANTREL_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VANTREL_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vantrel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)
    set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${VANTREL_ICON_PNG} DESTINATION ${icon_theme}/32x32/apps
            RENAME ${VANTREL_APP_ID}.png)
    install(FILES ${VANTREL_ICON_SVG} DESTINATION ${icon_theme}/scalable/apps
            RENAME ${VANTREL_APP_ID}.svg)
    foreach(size IN LISTS VANTREL_RENDERED_ICON_SIZES)
        install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${VANTREL_APP_ID}.png
                DESTINATION ${icon_theme}/${size}x${size}/apps)
    endforeach()
endif()
