#pragma once

// Windows paths that name a device rather than a file: opening one can act
// on the device (a serial port raises its modem lines, a pipe's server sees
// a client connect) before the program can tell that it is no file. Only
// the name is read here, with no Windows call, so that the rule is tested
// on every platform.
//   \\.\NUL, \\.\pipe\name, \\.\COM1, \\?\GLOBALROOT\...: the device
//   namespace, but for a place on a drive (\\.\C:\...), a network share
//   (\\?\UNC\...) and a volume (\\?\Volume{...}\...); a drive or a volume
//   with nothing behind it (\\.\C:, \\?\Volume{...}) is the raw volume;
//   a path whose last component is a reserved device name alone (CON, PRN,
//   AUX, NUL, COM1..COM9, LPT1..LPT9, CONIN$, CONOUT$, in any case, and
//   COM¹..COM³, LPT¹..LPT³), which Windows takes as that device wherever it
//   stands, also with trailing dots, spaces or a colon (COM1., nul...).
//   Such a name with an extension (nul.flac) is a device too in Windows 10
//   and earlier but a file in Windows 11: it is left to the check after the
//   open.
bool NamesADevice(const wchar_t* path);
