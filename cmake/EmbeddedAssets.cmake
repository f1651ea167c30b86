# Compresses every file of the editor's build output (dist/) into a generated source
# that the manifest library compiles in. The glob is re-checked at build time, so a new
# Vite build with new hashed file names regenerates the table.
#   korvel_embedded_assets(<out_var> <folder> [<table_name>])
# A table_name other than the default embedded_assets makes a second table from another
# folder; an executable that compiles its source in gets that table instead of the
# manifest library's, since the linker then takes no table from the library.
function(korvel_embedded_assets out_var dist_dir)
  set(table_name embedded_assets)
  if(ARGC GREATER 2)
    set(table_name ${ARGV2})
  endif()
  set(gen_dir ${PROJECT_BINARY_DIR}/generated/${table_name})
  set(out_cpp ${gen_dir}/embedded_assets.cpp)
  file(GLOB_RECURSE dist_files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${dist_dir}/*")
  if(NOT dist_files)
    message(WARNING "embedded assets: ${dist_dir} is empty or missing; run the Vite build first (scripts/build)")
  endif()
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND korvel_embed_assets ${dist_dir} ${gen_dir}
    DEPENDS korvel_embed_assets ${dist_files}
    COMMENT "Compressing the files of ${dist_dir} into the embedded asset table ${table_name}"
    VERBATIM)
  # A table compiled into a program must stay an object of its own, so that the program's table
  # replaces the library's rather than meeting it in one merged source.
  set_source_files_properties(${out_cpp} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  set(${out_var} ${out_cpp} PARENT_SCOPE)
endfunction()
