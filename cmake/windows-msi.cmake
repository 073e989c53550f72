# Builds the Windows installer from app/vantrel.wxs with wixl, the same byte for byte for the same
# files:
# - the product code is derived from the UpgradeCode and the version, so that each version has
#   its own (a major upgrade needs that) and every build of one version the same;
# - the package code, which names one package's contents, is derived from the files it holds;
# - the files carry SOURCE_DATE_EPOCH (when unset, the time of the sources' last commit) into the
#   cabinet, and wixl, which stamps the database with the time it runs and a random revision,
#   runs under faketime at that time, its revision then replaced by the package code.
# Usage: cmake -D OUTPUT=... -D WXS=... -D VERSION=... -D UPGRADE_CODE=... -D PROGRAM=...
#              -D ICON=... -D LICENSE=... -D SOURCE_DIR=... -D WIXL=... -D MSIBUILD=...
#              -D FAKETIME=... -P windows-msi.cmake
cmake_minimum_required(VERSION 3.25)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    execute_process(COMMAND git -C "${SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR epoch STREQUAL "")
        set(epoch 315532800)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
# string(TIMESTAMP) tells the time of SOURCE_DATE_EPOCH.
string(TIMESTAMP stamp "%Y-%m-%d %H:%M:%S" UTC)

string(UUID product_code NAMESPACE "${UPGRADE_CODE}" NAME "Vantrel ${VERSION}" TYPE SHA1 UPPER)
set(contents "${VERSION}")
foreach(file IN ITEMS "${WXS}" "${PROGRAM}" "${ICON}" "${LICENSE}")
    file(SHA256 "${file}" hash)
    string(APPEND contents " ${hash}")
endforeach()
string(UUID package_code NAMESPACE "${product_code}" NAME "${contents}" TYPE SHA1 UPPER)

set(stage "${OUTPUT}.stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY_FILE "${WXS}" "${stage}/vantrel.wxs")
file(COPY_FILE "${PROGRAM}" "${stage}/Vantrel.exe")
file(COPY_FILE "${ICON}" "${stage}/vantrel.ico")
file(COPY_FILE "${LICENSE}" "${stage}/LICENSE.txt")
set(staged vantrel.wxs Vantrel.exe vantrel.ico LICENSE.txt)
list(TRANSFORM staged PREPEND "${stage}/" OUTPUT_VARIABLE staged_paths)
file(CHMOD ${staged_paths} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND touch -d "@${epoch}" ${staged} WORKING_DIRECTORY "${stage}"
                COMMAND_ERROR_IS_FATAL ANY)

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${stamp}"
            ${WIXL} --arch x64 -D "Version=${VERSION}" -D "UpgradeCode=${UPGRADE_CODE}"
            -D "ProductCode=${product_code}" -D "PackageCode=${package_code}"
            -o vantrel.msi vantrel.wxs
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS "${stage}/vantrel.msi")
    message(FATAL_ERROR "wixl failed (${status}): ${errors}")
endif()
# wixl's warnings name attributes it does not know: the installer would then lack what they say.
if(NOT errors STREQUAL "")
    message(FATAL_ERROR "wixl warned: ${errors}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${stamp}"
            ${MSIBUILD} vantrel.msi -s Vantrel "The Vantrel developers" "x64;1033"
            "{${package_code}}"
    WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${stage}/vantrel.msi" "${OUTPUT}")
file(REMOVE_RECURSE "${stage}")
