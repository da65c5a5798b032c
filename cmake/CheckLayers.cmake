# Checks that every include of the program's sources points down its layers:
#
#   app (main window, wiring)
#    -> dialogs: wads, exchange, prefs, tools
#    -> widgets (the widget code the windows share, and MainWindowLink.h: the dialogs' one door
#       to the main window, which app implements)
#    -> platform, soundtable (the model)
#    -> common (Qt-free)
#
# and that the Qt-free layers (common, soundtable) include no Qt header. A folder may include its
# own headers. Run as a test: cmake -DSOURCE_DIR=<the src folder> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(_down_common "common/")
set(_down_soundtable "soundtable/;common/")
set(_down_platform "platform/;common/")
set(_down_playback "playback/;platform/;common/")
set(_down_widgets "widgets/;platform/;soundtable/;common/")
set(_dialogs wads exchange prefs tools)
foreach(_dialog IN LISTS _dialogs)
    set(_down_${_dialog} "${_dialog}/;widgets/;platform/;soundtable/;common/")
endforeach()
set(_qt_free common soundtable)

set(_faults "")
foreach(_layer common soundtable platform playback widgets ${_dialogs})
    file(GLOB _files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${_layer}/*.h
         ${SOURCE_DIR}/${_layer}/*.cpp)
    foreach(_file IN LISTS _files)
        file(STRINGS ${SOURCE_DIR}/${_file} _includes REGEX "^[ \t]*#[ \t]*include")
        foreach(_line IN LISTS _includes)
            if(_line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
                set(_header ${CMAKE_MATCH_1})
                set(_allowed FALSE)
                foreach(_prefix IN LISTS _down_${_layer})
                    string(FIND "${_header}" "${_prefix}" _at)
                    if(_at EQUAL 0)
                        set(_allowed TRUE)
                    endif()
                endforeach()
                if(NOT _allowed)
                    list(APPEND _faults "${_file} includes ${_header}")
                endif()
            elseif(_layer IN_LIST _qt_free AND _line MATCHES "#[ \t]*include[ \t]*<(Q[^>]*)>")
                list(APPEND _faults "${_file} includes Qt's ${CMAKE_MATCH_1}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(_faults)
    list(JOIN _faults "\n  " _text)
    message(FATAL_ERROR "Includes against the layers:\n  ${_text}")
endif()
message(STATUS "Every include points down its layers")
