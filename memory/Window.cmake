# Window sources of the memory list, statistics and data files; included by
# shell/CMakeLists.txt into quillar_window.
target_sources(quillar_window PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MemoryBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoryCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoryDrag.h
  ${CMAKE_CURRENT_LIST_DIR}/MemoryDrag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoryHints.h
  ${CMAKE_CURRENT_LIST_DIR}/MemoryListModel.h
  ${CMAKE_CURRENT_LIST_DIR}/MemoryListModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatisticsCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataFileCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlainTextEditor.h
  ${CMAKE_CURRENT_LIST_DIR}/PlainTextEditor.cpp
)
target_link_libraries(quillar_window PUBLIC quillar_memory)
