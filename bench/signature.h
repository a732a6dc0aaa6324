// Positions de la signature (générées une fois par des parties au hasard),
// chacune cherchée à profondeur fixe. Partagées par le banc et les tests.
#pragma once

struct CasSignature {
    const char *position;
    char camp;
    int prof;
};

inline constexpr CasSignature CAS_SIGNATURE[] = {
    {"---------------------------OX------XO---------------------------", 'X', 10}, // départ
    {"OOX-----OOOXX---OOXXXXX-OOOXXX--OOXXX---OXXXXX--O-X---X-XXX----X", 'X',
     10}, // passe obligé, 25 vides
    {"XXXOOOOOXXOOOXOOXOOOXXXOXXOOXX--XOXOXX--XOX-O---XOXXXOOOXOX-O-O-", 'X',
     11}, // passe obligé, 11 vides
    {"O-XXOOOO-XXXOOOXXXXXXOX-XXXXOXXOOXXXXXXXXXXXXXX-XXXX-XXXXXXX----", 'O', 9},  // 9 vides
    {"XXXO--OX-XXXOOXXOOXOXX-XOOOXXXX-XOOOXOX-XXOOOOO-XXXOOOOOXXXOO---", 'X', 10}, // 10 vides
    {"OOOO-XXX-O-XXXXX-XOXXXOXXXXXXOOXXXXXXXXX--OXOXOX---OOOXX--OOOOXX", 'O', 11}, // 11 vides
    {"OOOOOOOOOXXOOOOOOXXOOOOOOXOXOO--OOXOXX--O-XXOXX---XXOOX---XO--OX", 'O', 13}, // 13 vides
    {"-X-X-----XXXXO-X-XXXXXXOOXOXXXOXXXXXOOO-OXOOOOXOOOXOOOOX-OOX-O--", 'X', 14}, // 14 vides
    {"--XXO-XO-XXXOXOX-OOOXOX-X-OXOXXO-XXOXOXXXOXX-XX-OOXX-XXX-OXX----", 'X', 12}, // 16 vides
    {"-X-O-XXX-X-O-XXO-XOOXXOOXXOXXOOO--XOOOOO--XXOXOO---XOOOO---XOOX-", 'X', 12}, // 18 vides
    {"OOOOOOOOXXXOOOOOXXXOOOOOXXXXXO--XXXXXO------XO-----OOXX----O---X", 'X', 11}, // 20 vides
    {"-----OXO-----OXXO--XXXX-OOXXOXXXO-OOOO--OOOXOO-XOO-XXOX-O--X-XOO", 'X', 11}, // 22 vides
    {"XO-O--O--XOOOOOO-XXOX----XXXOX---OXXXOX-OOXXX-O-XXXXX---XXX-----", 'X', 11}, // 24 vides
    {"--XXO----XXXOO----XOOXO---XXOOOO--XOXXXX-XOX-X----XO-XXX--------", 'X', 10}, // 30 vides
    {"-XXOXX-O--XOOXOX-OOXOOO--X-OXO--X-OOXX------XO--------O---------", 'X', 10}, // 34 vides
    {"---O--O----OXXX--XXXX----OXOX-----OOOO---OX-X---XXXX------X-----", 'X', 10}, // 38 vides
    {"---------O-OX----OOOO-O---XOXO---XXOXX---O-O-O--O--O------------", 'X', 10}, // 42 vides
    {"-------------------X-----OOOXO----XOXXOX---O-XXO---OX-----------", 'X', 10}, // 46 vides
    {"----------------------X----OOOO----OX-----OOOX------XOX---------", 'X', 10}, // 50 vides
    {"-------------------------O-OX-----OXX-----XOX------O------------", 'X', 10}, // 54 vides
    {"-----------------O--------OXX-----XOO----X----------------------", 'X', 10}, // 56 vides
    {"-------------------X-------XX-----OOO---------------------------", 'X', 10}, // 58 vides
};
