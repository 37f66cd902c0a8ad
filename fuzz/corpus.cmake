# Copies the sample tree's files that match KINDS (file name patterns) into OUT.
# cmake -DTREE=<sample tree> -DOUT=<corpus folder> -DKINDS=<pattern,...> -P corpus.cmake
file(MAKE_DIRECTORY ${OUT})
string(REPLACE "," ";" kinds "${KINDS}")
foreach(kind ${kinds})
  file(GLOB_RECURSE found ${TREE}/${kind})
  foreach(f ${found})
    get_filename_component(name ${f} NAME)
    file(COPY_FILE ${f} ${OUT}/${name})
  endforeach()
endforeach()
