// The proportional layout of both main screens lives here.
