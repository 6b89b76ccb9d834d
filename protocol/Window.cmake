# Window sources of the protocol window and the clipboard exchange; included
# by shell/CMakeLists.txt into quillar_window.
target_sources(quillar_window PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolEdit.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolTextDocument.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolTextDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolFontSize.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolFontSize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolLineWriter.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolLineWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolSteps.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentConversion.h
  ${CMAKE_CURRENT_LIST_DIR}/DocumentConversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolFontDialog.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolFontDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolLongLines.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolLongLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolFileCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolUndo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipboardCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolBindings.cpp
)
target_link_libraries(quillar_window PUBLIC quillar_protocol)
