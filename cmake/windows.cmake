# Windows : le programme à la racine du dossier d'installation avec ce que
# windeployqt y mettrait (DLL de Qt, greffons de plateforme et de style dans
# platforms/ et styles/, où Qt les cherche à côté du programme) et les DLL
# d'exécution de MinGW ; un installateur NSIS et un zip portable (cpack).
# Les polices de la fenêtre (« Arial », et Arial pour « MS Sans Serif ») sont
# celles de Windows : rien à fournir.
install(TARGETS tavilo tavilo-moteur RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION . RENAME COPYING.txt)

foreach(cible Qt6::Core Qt6::Gui Qt6::Widgets)
  install(FILES $<TARGET_FILE:${cible}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# Les traductions de Qt (boutons des boîtes…) : le Qt construit pour Windows
# n'en a pas, celles de Debian (qt6-translations-l10n) servent, dans
# translations/ où le programme les cherche.
# Les tests de la fenêtre les prennent aussi (TAVILO_QM_QT).
set(TAVILO_QM_QT)
foreach(langue de en es fr it ja nl)
  set(qm ${QT_HOST_PATH}/share/qt6/translations/qtbase_${langue}.qm)
  if(NOT EXISTS ${qm})
    message(FATAL_ERROR "${qm} introuvable : installer qt6-translations-l10n")
  endif()
  list(APPEND TAVILO_QM_QT ${qm})
endforeach()
install(FILES ${TAVILO_QM_QT} DESTINATION translations)

# Qt et le programme sont liés aux bibliothèques C++ de MinGW en DLL ; le
# compilateur dit où sont les siennes. Debian les livre avec leurs symboles
# de débogage (libstdc++-6.dll : 23,7 Mo) ; CPACK_STRIP_FILES ne touche que
# les cibles : on installe donc une copie allégée (2 Mo).
if(MINGW)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/dll_mingw)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE chemin OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${chemin}" OR NOT EXISTS "${chemin}")
      message(FATAL_ERROR "${dll} introuvable pour ${CMAKE_CXX_COMPILER}")
    endif()
    set(copie ${CMAKE_BINARY_DIR}/dll_mingw/${dll})
    execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${copie} ${chemin}
      RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "${CMAKE_STRIP} n'a pas pu alléger ${chemin}")
    endif()
    install(FILES ${copie} DESTINATION .)
  endforeach()
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Tavilo)
set(CPACK_PACKAGE_VENDOR "Les auteurs de Tavilo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tavilo-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tavilo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tavilo)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES ON)
# Le modèle de l'installateur est le nôtre (cmake/nsis/NSIS.template.in) :
# celui de CMake est en anglais et propose des choix dont le jeu n'a que faire.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
set(CPACK_NSIS_DISPLAY_NAME Tavilo)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME tavilo.exe)
set(CPACK_NSIS_UNINSTALL_NAME desinstaller)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ressources/tavilo.ico)
include(CPack)
