#include "app/QueryApp.h"
#include "resources/VantrelResources.h"

// The one application object, named after the program file.
CQueryApp theApp;

int main(int argc, char** argv)
{
    AfxSetResourceModule(VantrelResources());
    return AfxWinMain(argc, argv);
}
