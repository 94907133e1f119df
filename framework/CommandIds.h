#pragma once
// The command numbers of the whole program. Menu items, accelerators, toolbar
// buttons, system-menu items, status-bar hints and help topics all use them.

enum CommandId : int {
    CM_EXIT = 24310,

    CM_EDITUNDO = 24321,
    CM_EDITCUT = 24322,
    CM_EDITCOPY = 24323,
    CM_EDITPASTE = 24324, // Paste and View
    CM_EDITDELETE = 24325,
    CM_EDITCLEAR = 24326,
    CM_EDITPASTEMAILTO = 24329, // Paste and Translate
    CM_EDITTRANSLATEALL = 24335,
    CM_EDITSELECTALL = 24349,

    CM_FILENEW = 24331,
    CM_FILEOPENTRANSLATE = 24332,
    CM_FILESAVE = 24333,
    CM_FILESAVEAS = 24334,
    CM_FILEOPENVIEW = 24336,
    CM_FILEPRINT = 24337,
    CM_FILEPRINTERSETUP = 24338,
    CM_FILECLOSE = 24339,

    CM_EDITFIND = 24351,
    CM_EDITREPLACE = 24352,
    CM_EDITFINDNEXT = 24353,

    CM_CASCADECHILDREN = 24361,
    CM_TILECHILDREN = 24362,
    CM_ARRANGEICONS = 24364,
    CM_CLOSECHILDREN = 24365,

    CM_ALWAYSONTOP = 107,
    CM_HELPCONTENTS = 2001,
    CM_HELPUSING = 2002,
    CM_HELPABOUT = 2009,
    SC_SCREENSAVE = 61760,
};
