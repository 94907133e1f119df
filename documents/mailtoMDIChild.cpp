#include "documents/mailtoMDIChild.h"

mailtoMDIChild::mailtoMDIChild(TMDIClient &parent, const std::string &title, QWidget *clientWindow)
    : TMDIChild(parent, title, clientWindow)
{ }

// The window leaves the screen before the object goes.
mailtoMDIChild::~mailtoMDIChild() { hide(); }
