# The program's icons: the drawing as PNG and as a Windows icon, and the icon theme's sizes.
# Included from app/CMakeLists.txt: the current source and binary folders are app/'s.

# The program's icon is drawn once, in vantrel.xpm (32 x 32, 16 colours); the build turns it into
# a PNG for Linux and a Windows icon for the program file's resource. The Windows icon holds the
# drawing itself and the same picture in 16, 20, 24, 40, 48, 64 and 256 pixels (16 and 32 logical
# pixels at 100, 125, 150 and 200 % are 16, 20, 24, 32, 40, 48 and 64): enlarged to 256 pixel for
# pixel, then reduced, so that its edges stay sharp. No image carries a time stamp, so that two
# builds of the same sources give the same files.
find_program(VANTREL_CONVERT NAMES convert REQUIRED DOC "ImageMagick's convert")
set(VANTREL_ICON_XPM ${CMAKE_CURRENT_SOURCE_DIR}/vantrel.xpm)
set(VANTREL_ICON_PNG ${CMAKE_CURRENT_BINARY_DIR}/vantrel.png)
set(VANTREL_ICON_ICO ${CMAKE_CURRENT_BINARY_DIR}/vantrel.ico)
set(VANTREL_ICON_SIZES 16 20 24 40 48 64 256)
set(VANTREL_PNG_NO_TIME -define png:exclude-chunks=date,time)
set(VANTREL_ICON_256 ${CMAKE_CURRENT_BINARY_DIR}/vantrel-256.png)
set(VANTREL_ICON_COMMANDS
    COMMAND ${VANTREL_CONVERT} ${VANTREL_ICON_XPM} -filter point -resize 256x256
            ${VANTREL_PNG_NO_TIME} PNG32:${VANTREL_ICON_256})
# The drawing comes first: a reader that takes the first image finds it.
set(VANTREL_ICON_IMAGES ( ${VANTREL_ICON_XPM} -colors 16 ))
foreach(size IN LISTS VANTREL_ICON_SIZES)
    set(image ${CMAKE_CURRENT_BINARY_DIR}/vantrel-${size}.png)
    if(NOT size EQUAL 256)
        list(APPEND VANTREL_ICON_COMMANDS
             COMMAND ${VANTREL_CONVERT} ${VANTREL_ICON_256} -resize ${size}x${size}
                     ${VANTREL_PNG_NO_TIME} PNG32:${image})
    endif()
    # As 8-bit RGBA, the form that Windows reads a PNG in an icon in.
    list(APPEND VANTREL_ICON_IMAGES
         ( ${image} -define png:color-type=6 -define png:bit-depth=8 ))
endforeach()
add_custom_command(
    OUTPUT ${VANTREL_ICON_PNG} ${VANTREL_ICON_ICO}
    COMMAND ${VANTREL_CONVERT} ${VANTREL_ICON_XPM} ${VANTREL_PNG_NO_TIME} PNG8:${VANTREL_ICON_PNG}
    ${VANTREL_ICON_COMMANDS}
    COMMAND ${VANTREL_CONVERT} ${VANTREL_ICON_IMAGES} ${VANTREL_PNG_NO_TIME}
            ICO:${VANTREL_ICON_ICO}
    DEPENDS ${VANTREL_ICON_XPM}
    COMMENT "Drawing the icon as PNG and ICO"
    VERBATIM)
add_custom_target(vantrel_icon ALL DEPENDS ${VANTREL_ICON_PNG} ${VANTREL_ICON_ICO})

if(VANTREL_BUILD_GUI)
    # The same picture drawn for large sizes, vantrel.svg, is the scalable icon of the hicolor
    # theme, and the theme's other sizes are rendered from it.
    find_program(VANTREL_RSVG_CONVERT NAMES rsvg-convert REQUIRED DOC "librsvg's rsvg-convert")
    set(VANTREL_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/vantrel.svg)
    set(VANTREL_RENDERED_ICON_SIZES 16 24 48 64 128 256)
    set(VANTREL_RENDERED_ICONS)
    foreach(size IN LISTS VANTREL_RENDERED_ICON_SIZES)
        set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
        set(png ${folder}/${VANTREL_APP_ID}.png)
        # Ninja makes an output's folder, Make does not.
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${VANTREL_RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
                    ${VANTREL_ICON_SVG}
            DEPENDS ${VANTREL_ICON_SVG}
            COMMENT "Rendering the ${size} x ${size} icon"
            VERBATIM)
        list(APPEND VANTREL_RENDERED_ICONS ${png})
    endforeach()
    add_custom_target(vantrel_theme_icons ALL DEPENDS ${VANTREL_RENDERED_ICONS})
endif()
