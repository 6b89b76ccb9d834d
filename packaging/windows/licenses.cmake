# The licence texts that go with the Windows program (included by
# packaging/CMakeLists.txt): the program's own LICENSE.txt beside
# quillar.exe, and in licenses/ those of what ships with it. Qt is under the
# LGPL: with its texts go the note on where its source comes from and how to
# rebuild it, and the recipe that built it. The other texts are the ones
# Debian installs with the packages the Windows build uses (the Qt host
# tools, Qt's translations, the MinGW-w64 compiler).
set(windows_here ${CMAKE_CURRENT_LIST_DIR})
install(FILES ${windows_here}/LICENSE.txt DESTINATION ${QUILLAR_PROGRAM_DIR})

set(qt_licenses ${QUILLAR_PROGRAM_DIR}/licenses/Qt)
set(mingw_licenses ${QUILLAR_PROGRAM_DIR}/licenses/MinGW-w64)
install(FILES ${windows_here}/Qt-SOURCE.txt DESTINATION ${qt_licenses} RENAME SOURCE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/scripts/windows-qt-recipe.sh ${PROJECT_SOURCE_DIR}/scripts/windows-qt.sha256
              ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64-qt.cmake
        DESTINATION ${qt_licenses})

# Debian's file, the name it gets, the folder it goes to.
set(debian_texts
  /usr/share/common-licenses/LGPL-3 LGPL-3.0.txt ${qt_licenses}
  /usr/share/common-licenses/GPL-3 GPL-3.0.txt ${qt_licenses}
  /usr/share/doc/libqt6core6/copyright copyright.txt ${qt_licenses}
  /usr/share/doc/qt6-translations-l10n/copyright translations-copyright.txt ${qt_licenses}
  /usr/share/doc/gcc-mingw-w64-base/copyright gcc-copyright.txt ${mingw_licenses}
  /usr/share/doc/mingw-w64-common/copyright mingw-w64-copyright.txt ${mingw_licenses})
while(debian_texts)
  list(POP_FRONT debian_texts text name destination)
  if(EXISTS ${text})
    install(FILES ${text} DESTINATION ${destination} RENAME ${name})
  else()
    # A build on Windows itself has none of Debian's files; the archive and
    # the installer are made on Debian, and scripts/windows-package.sh stops
    # when a file of the list is missing.
    message(WARNING "${text} not found: ${destination}/${name} is left out")
  endif()
endwhile()
