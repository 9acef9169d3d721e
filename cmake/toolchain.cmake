# -Wrestrict misfires on std::string in g++ 12; aggregates are meant to be initialised in part.
add_compile_options(-Wall -Wextra -Werror -Wno-restrict -Wno-missing-field-initializers)

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let checkouts in different folders share results, precompiled headers included.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
