# What a Linux desktop reads of the program: its desktop entry, metainfo and manual page.
# Included from app/CMakeLists.txt: the current source and binary folders are app/'s.

configure_file(vantrel.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/${VANTREL_APP_ID}.desktop @ONLY)
# The developer in the form that the build machine's AppStream reads: <developer> since AppStream
# 1.0 (Debian 13), which takes <developer_name> as deprecated; <developer_name> before it (0.16,
# Debian 12), which knows no <developer>. Without appstreamcli, the current form.
find_program(VANTREL_APPSTREAMCLI appstreamcli DOC "AppStream's command-line tool")
set(VANTREL_METAINFO_DEVELOPER
    "<developer id=\"org.vantrel\">\n    <name>The Vantrel developers</name>\n  </developer>")
if(VANTREL_APPSTREAMCLI)
    execute_process(COMMAND ${VANTREL_APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version
                    ERROR_QUIET)
    string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" appstream_version "${appstream_version}")
    if(appstream_version AND appstream_version VERSION_LESS 1.0)
        set(VANTREL_METAINFO_DEVELOPER "<developer_name>The Vantrel developers</developer_name>")
    endif()
endif()
configure_file(vantrel.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${VANTREL_APP_ID}.metainfo.xml
               @ONLY)
configure_file(vantrel.1.in ${CMAKE_CURRENT_BINARY_DIR}/vantrel.1 @ONLY)
