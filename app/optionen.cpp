#include "app/optionen.h"
