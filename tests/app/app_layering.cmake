# Inside app/ every folder builds on the floors below it and knows nothing of its own floor or
# above: a file of an app folder may include headers of its own folder, of the app folders on
# lower floors and of platform/, and its CMakeLists may link only those app libraries. Nothing
# below app/gui includes a Qt header. docs/ARCHITECTURE.md draws the same floors.
# Run as: cmake -DAPP_DIR=<source>/app -P app_layering.cmake
cmake_minimum_required(VERSION 3.25)
set(floors
    "core"
    "support"
    "stock viewer about"
    "settings printing"
    "worklist"
    "commands nesting"
    "gui")

set(app_folders "")
foreach(floor IN LISTS floors)
  string(REPLACE " " ";" on_floor "${floor}")
  list(APPEND app_folders ${on_floor})
endforeach()
list(JOIN app_folders "|" any_app_folder)

set(offenders "")
set(below "")
set(level 0)
foreach(floor IN LISTS floors)
  math(EXPR level "${level} + 1")
  string(REPLACE " " ";" on_floor "${floor}")
  foreach(folder IN LISTS on_floor)
    if(NOT IS_DIRECTORY ${APP_DIR}/${folder})
      list(APPEND offenders "app/${folder} is on floor ${level} of this check but does not exist")
      continue()
    endif()
    set(allowed ${folder} ${below})
    list(JOIN allowed ", " allowed_text)

    file(GLOB_RECURSE sources ${APP_DIR}/${folder}/*.h ${APP_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH name ${APP_DIR}/.. ${source})
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${any_app_folder})/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z_]+)/.*" "\\1" used "${line}")
        if(NOT used IN_LIST allowed)
          string(STRIP "${line}" line)
          list(APPEND offenders "${name}: ${line} (${folder} may include only ${allowed_text} and platform/)")
        endif()
      endforeach()
      if(NOT folder STREQUAL "gui")
        file(STRINGS ${source} qt REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]Q")
        foreach(line IN LISTS qt)
          string(STRIP "${line}" line)
          list(APPEND offenders "${name}: ${line} (Qt belongs to app/gui alone)")
        endforeach()
      endif()
    endforeach()

    file(GLOB_RECURSE lists ${APP_DIR}/${folder}/CMakeLists.txt)
    foreach(list_file IN LISTS lists)
      file(RELATIVE_PATH name ${APP_DIR}/.. ${list_file})
      file(READ ${list_file} text)
      string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" links "${text}")
      foreach(link IN LISTS links)
        string(REGEX MATCHALL "tv_(${any_app_folder})([^a-z_]|$)" used_targets "${link}")
        foreach(target IN LISTS used_targets)
          string(REGEX REPLACE "^tv_([a-z]+).*" "\\1" used "${target}")
          if(NOT used IN_LIST allowed)
            list(APPEND offenders "${name}: links tv_${used} (${folder} may link only ${allowed_text} and platform/)")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  list(APPEND below ${on_floor})
endforeach()

if(offenders)
  list(JOIN offenders "\n  " text)
  list(JOIN floors " | " floors_text)
  message(FATAL_ERROR "app folders reach their own floor or above (floors from the bottom: "
                      "${floors_text}):\n  ${text}")
endif()
