// The page's entry: each feature is a module of its own, imported here.
import './app.js';
import './figure_extras.js';
