#pragma once
// Makes the help viewer show the program's help book for "varnolt.hlp".

void InstallHelpBook();
