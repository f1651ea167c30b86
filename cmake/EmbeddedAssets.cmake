# Compresses every file of the editor's build output (dist/) into a generated source
# that the manifest library compiles in. The glob is re-checked at build time, so a new
# Vite build with new hashed file names regenerates the table.
function(korvel_embedded_assets out_var dist_dir)
  set(gen_dir ${PROJECT_BINARY_DIR}/generated/embedded_assets)
  set(out_cpp ${gen_dir}/embedded_assets.cpp)
  file(GLOB_RECURSE dist_files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${dist_dir}/*")
  if(NOT dist_files)
    message(WARNING "embedded assets: ${dist_dir} is empty or missing; run the Vite build first (scripts/build)")
  endif()
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND korvel_embed_assets ${dist_dir} ${gen_dir}
    DEPENDS korvel_embed_assets ${dist_files}
    COMMENT "Compressing the editor's files into the embedded asset table"
    VERBATIM)
  set(${out_var} ${out_cpp} PARENT_SCOPE)
endfunction()
