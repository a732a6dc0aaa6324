# Installation du jeu et paquet Debian (cpack -G DEB) : le programme et
# tavilo-moteur dans le dossier des jeux, l'entrée de bureau, la fiche
# AppStream, les icônes, les pages de manuel, la licence et le journal des
# versions.
include(GNUInstallDirs)

# Date de la version project(VERSION), reprise par la fiche et les manuels :
# celle de la signature du journal des versions, seul endroit qui la donne.
file(STRINGS ${PROJECT_SOURCE_DIR}/ressources/paquet/changelog.in signature
  REGEX "^ -- " LIMIT_COUNT 1)
set(mois Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT signature MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "changelog.in : signature sans date lisible")
endif()
set(annee ${CMAKE_MATCH_3})
math(EXPR jour "${CMAKE_MATCH_1} + 100")
list(FIND mois ${CMAKE_MATCH_2} rang)
if(rang LESS 0)
  message(FATAL_ERROR "changelog.in : mois inconnu « ${CMAKE_MATCH_2} »")
endif()
# Sur deux chiffres : 100 + n, sans le 1 de tête.
math(EXPR rang "${rang} + 101")
string(SUBSTRING ${rang} 1 2 rang)
string(SUBSTRING ${jour} 1 2 jour)
set(TAVILO_DATE_VERSION ${annee}-${rang}-${jour})
# Les jeux vont dans games/ (/usr/games pour le paquet), que Debian met dans le PATH.
set(TAVILO_DOSSIER_JEUX games CACHE STRING "Dossier du programme tavilo, relatif au préfixe")

set(ressources ${PROJECT_SOURCE_DIR}/ressources)
set(produits ${PROJECT_BINARY_DIR}/installation)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
  return()
endif()
if(APPLE)
  install(TARGETS tavilo tavilo-moteur RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavilo)
  return()
endif()

install(TARGETS tavilo tavilo-moteur RUNTIME DESTINATION ${TAVILO_DOSSIER_JEUX})
install(FILES ${ressources}/${TAVILO_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${ressources}/${TAVILO_ID}.metainfo.xml.in ${produits}/${TAVILO_ID}.metainfo.xml @ONLY)
install(FILES ${produits}/${TAVILO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(cote 16 32 48 64 128 256)
  if(cote EQUAL 32)
    set(fichier icone.png)
  else()
    set(fichier icone_${cote}.png)
  endif()
  install(FILES ${ressources}/images/${fichier}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${cote}x${cote}/apps
    RENAME ${TAVILO_ID}.png)
endforeach()

# Pages de manuel : l'anglaise dans man6, la française sous fr/man6, où man
# la prend pour une locale française. Elles et le journal sont compressés
# comme Debian les veut (gzip -9n, sans nom ni date dans l'en-tête, pour un
# paquet reproductible).
set(fichiers changelog)
foreach(page tavilo tavilo-moteur)
  configure_file(${ressources}/${page}.6.in ${produits}/man6/${page}.6 @ONLY)
  configure_file(${ressources}/${page}.fr.6.in ${produits}/fr/man6/${page}.6 @ONLY)
  list(APPEND fichiers man6/${page}.6 fr/man6/${page}.6)
endforeach()
configure_file(${ressources}/paquet/changelog.in ${produits}/changelog @ONLY)
set(compresses)
foreach(fichier ${fichiers})
  add_custom_command(OUTPUT ${produits}/${fichier}.gz
    COMMAND gzip -9n -c ${produits}/${fichier} > ${produits}/${fichier}.gz
    DEPENDS ${produits}/${fichier}
    VERBATIM)
  list(APPEND compresses ${produits}/${fichier}.gz)
endforeach()
add_custom_target(documents_installes ALL DEPENDS ${compresses})
foreach(dossier man6 fr/man6)
  install(FILES ${produits}/${dossier}/tavilo.6.gz ${produits}/${dossier}/tavilo-moteur.6.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/${dossier})
endforeach()
install(FILES ${ressources}/paquet/copyright ${produits}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavilo)

# Paquet Debian : tavilo_<version>_<architecture>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavilo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Les auteurs de Tavilo <tavilo@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Bibliothèques d'après celles que le programme lie (dpkg-shlibdeps) ; les
# polices de la disposition (« Arial » et le texte de la fenêtre en Liberation Sans).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Les textes de Qt lui-même (boutons des boîtes) dans la langue du bureau ; le
# japonais demande une police qui a ses caractères, lisible aux petites
# tailles de la fenêtre : VL Gothic, faite pour l'écran (2,2 Mo, 8 Mo
# installés), sinon IPA Gothic (3,5 Mo, 12 Mo) ; fonts-noto-cjk en
# installerait 91.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-vlgothic | fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# En anglais, comme Debian veut ses descriptions (les traductions passent
# par le DDTP).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reversi (Othello) game against the computer")
# Le résumé fait la première ligne de la description, le reste la suit.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tavilo is a game of Reversi for one person against the computer, in a
desktop window that speaks English, French, German, Spanish, Italian, Dutch
and Japanese. The computer keeps deepening its search until the time of the
chosen level (1, 2, 5 or 10 seconds per move) has run out, and shows its
line of play as it thinks.
.
The package also contains tavilo-moteur, the same engine without a window
for other programs: it speaks GTP (Quarry, gtp-rhino) and the NBoard
protocol.")
include(CPack)
