# The cloud-save half of the game's backend client, joined to pawvane_online by its CMake list.
set(PAWVANE_ONLINE_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/game_server_manager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/server_list_merge.cpp
)
set(PAWVANE_ONLINE_GAME_LIBS pawvane_data)
