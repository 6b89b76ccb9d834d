# Window sources of the memory list, statistics and data files; included by
# shell/CMakeLists.txt into quillar_window.
target_sources(quillar_window PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MemoryBindings.cpp
)
target_link_libraries(quillar_window PUBLIC quillar_memory)
