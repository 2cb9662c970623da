# Windows programs carry their version, and the window program its icon, in a resource script
# made from cmake/windows_resource.rc.in.
#   beltrix_windows_resource(<target> <description> <file name> [<icon.ico>])
enable_language(RC)

function(beltrix_windows_resource target description file_name)
    set(BELTRIX_RC_DESCRIPTION "${description}")
    set(BELTRIX_RC_FILE_NAME "${file_name}")
    set(BELTRIX_RC_ICON "")
    if(ARGC GREATER 3)
        set(BELTRIX_RC_ICON "1 ICON \"${ARGV3}\"")
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resource.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_resource.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
