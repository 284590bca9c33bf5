/*
 * Makes MapperApp the application class and supplies the program's entry point.
 */
#include "mapper/mapper_app.h"

wxIMPLEMENT_APP(MapperApp);
