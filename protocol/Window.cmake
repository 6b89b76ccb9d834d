# Window sources of the protocol window and the clipboard exchange; included
# by shell/CMakeLists.txt into quillar_window.
target_sources(quillar_window PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProtocolUndo.cpp
)
target_link_libraries(quillar_window PUBLIC quillar_protocol)
