# What quillar.exe needs beside it on Windows (included by CMakeLists.txt):
# the Qt DLLs it links, the compiler's run-time DLLs they link, the plugins
# Qt loads (the windows platform, the style plugin), Qt's own texts in
# Russian (the file, print and font dialogs, the message boxes' buttons)
# and a qt.conf that tells Qt to find all of them in the program's folder.
# windeployqt does this on a Windows host; a cross build copies them itself.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
set(qt_bin ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
set(qt_runtime)
foreach(module IN ITEMS Core Gui Widgets PrintSupport Network)
  list(APPEND qt_runtime ${qt_bin}/Qt6${module}.dll)
endforeach()
foreach(library IN ITEMS libstdc++-6 libgcc_s_seh-1 libwinpthread-1)
  list(APPEND qt_runtime ${qt_bin}/${library}.dll)
endforeach()
install(FILES ${qt_runtime} DESTINATION ${QUILLAR_PROGRAM_DIR})
install(FILES ${qt_plugins}/platforms/qwindows.dll DESTINATION ${QUILLAR_PROGRAM_DIR}/platforms)
install(FILES ${qt_plugins}/styles/qwindowsvistastyle.dll DESTINATION ${QUILLAR_PROGRAM_DIR}/styles)

# The translation is the same file on every system: Debian's, of the same
# Qt version (qt6-translations-l10n), when the Windows Qt carries none.
find_file(QUILLAR_QT_RUSSIAN qtbase_ru.qm
  PATHS ${QT6_INSTALL_PREFIX}/translations /usr/share/qt6/translations
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(QUILLAR_QT_RUSSIAN)
  install(FILES ${QUILLAR_QT_RUSSIAN} DESTINATION ${QUILLAR_PROGRAM_DIR}/translations)
else()
  message(WARNING "qtbase_ru.qm not found (qt6-translations-l10n): Qt's own dialogs will speak English")
endif()
install(FILES ${here}/qt.conf DESTINATION ${QUILLAR_PROGRAM_DIR})
