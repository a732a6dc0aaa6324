# Fait jouer la partie d'entraînement au banc instrumenté, une fois par copie
# de la recherche que ce processeur fait tourner : chaque copie a ses propres
# fonctions, et une copie jamais exécutée serait compilée comme du code froid.
#   cmake -DBANC=… -DDONNEES=… [-DPROFDATA=llvm-profdata] -P profil.cmake
foreach(copie avx512 avx2 popcnt ordinaire)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TAVILO_COPIE=${copie} ${BANC} partie 9
                  RESULT_VARIABLE issue OUTPUT_QUIET ERROR_QUIET)
  if(issue EQUAL 0)
    set(une_copie_jouee ON)
  endif()
endforeach()
if(NOT une_copie_jouee)
  message(FATAL_ERROR "la partie d'entraînement du moteur n'a pas pu être jouée")
endif()
# Clang : les profils bruts de chaque partie, fusionnés en un seul.
if(PROFDATA)
  file(GLOB bruts ${DONNEES}/*.profraw)
  execute_process(COMMAND ${PROFDATA} merge -o ${DONNEES}/moteur.profdata ${bruts}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
