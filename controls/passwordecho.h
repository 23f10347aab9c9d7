#pragma once

class QLineEdit;

/** Lets edit show "*" for every character typed, as the program's password fields do on every platform. */
void SetPasswordEcho(QLineEdit *edit);
