/*
 * Forwards each update_device call as the update signal, passing the loop and address through
 * unchanged.
 */
#include "model/device_handler.h"

Device_handler::Device_handler(QObject* parent)
    : QObject(parent)
{
}

void Device_handler::update_device(int loop, int addr) { emit update(loop, addr); }
