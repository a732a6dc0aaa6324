# Construction croisée pour Windows 64 bits avec le MinGW-w64 de Debian, dans
# sa variante « posix » (std::thread et std::mutex s'y trouvent). Sert à Qt
# (outils/qt_windows.sh) et aux préréglages pour Windows de CMakePresets.json
# (par le préréglage caché « mingw-w64 ») : le moteur seul et le jeu entier.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Bibliothèques et paquets : seulement ceux de la cible (MinGW, et Qt pour
# Windows quand CMAKE_FIND_ROOT_PATH le nomme) ; les programmes : ceux de l'hôte.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
