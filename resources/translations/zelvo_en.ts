<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="fr_FR">
<context>
    <name>zelvo</name>
    <message>
        <source>Le fichier %s n&apos;existe pas</source>
        <translation>The file %s does not exist</translation>
    </message>
    <message>
        <source>*** Bienvenue dans Zelvo Batch ***</source>
        <translation>*** Welcome to Zelvo Batch ***</translation>
    </message>
    <message>
        <source>Appuyer sur une touche pour quitter l&apos;application ...</source>
        <translation>Press a key to quit the application ...</translation>
    </message>
    <message>
        <source>Les données de configuration n&apos;ont pu être sauvegardées correctement !
Verifiez que Zelvo.ini est accessible en ecriture...</source>
        <translation>The configuration data could not be saved correctly!
Check that Zelvo.ini can be written...</translation>
    </message>
    <message>
        <source>Le mode fenêtre n&apos;est pas disponible dans cette version : lancez Zelvo avec des arguments (zelvo -? pour l&apos;aide).</source>
        <translation>The window mode is not available in this version: start Zelvo with arguments (zelvo -? for help).</translation>
    </message>
    <message>
        <source>Zelvo ne peut pas ouvrir sa fenêtre : sa bibliothèque %s ne se charge pas
(%s).
Réinstallez Zelvo ; le mode console reste disponible avec des arguments (zelvo -? pour l&apos;aide).
</source>
        <translation>Zelvo cannot open its window: its library %s does not load
(%s).
Reinstall Zelvo; the console mode is still available with arguments (zelvo -? for help).
</translation>
    </message>
    <message>
        <source>Grille introuvable : %s
(cherchée dans %s)
Les transformations qui ont besoin de cette grille sont indisponibles, les autres fonctionnent. Placez la grille dans l&apos;un de ces dossiers ; les grilles de PROJ sont fournies par le paquet Debian proj-data.</source>
        <translation>Grid not found: %s
(looked for in %s)
The transformations that need this grid are unavailable, the others work. Put the grid in one of these folders; PROJ&apos;s grids come with the Debian package proj-data.</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Grille</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>Erreur dans le fichier</source>
        <translation>Error in the file</translation>
    </message>
    <message>
        <source>Mauvais format à la ligne</source>
        <translation>Bad format at line</translation>
    </message>
    <message>
        <source>La précision de la transformation est : %s en plani et %s en alti</source>
        <translation>The precision of the transformation is: %s horizontally and %s vertically</translation>
    </message>
    <message>
        <source>La transformation sans changement de système ne dégrade pas la précision des coordonnées en plani. La précision alti est %s .</source>
        <translation>A transformation without a change of system keeps the horizontal precision of the coordinates. The vertical precision is %s.</translation>
    </message>
    <message>
        <source>Transformation : erreur n° %d
</source>
        <translation>Transformation: error no. %d
</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier </source>
        <translation>Cannot open the file </translation>
    </message>
    <message>
        <source>ERREUR!!! Il est impossible de passer du type de données %s
au type de données %s,

On ne peut pas inventer de noms !</source>
        <translation>ERROR!!! The data format %s
cannot be turned into the data format %s,

Names cannot be invented!</translation>
    </message>
    <message>
        <source>
Transformation en cours...Patience!</source>
        <translation>
Transformation in progress... please wait!</translation>
    </message>
    <message>
        <source>Transformation TERMINEE entre les fichiers suivants :

%s 
%s

%d transformation(s) réussie(s)
%d transformation(s) non réussie(s)
%d transformation(s) hors zone</source>
        <translation>Transformation FINISHED between the following files:

%s 
%s

%d transformation(s) succeeded
%d transformation(s) failed
%d transformation(s) outside the area</translation>
    </message>
    <message>
        <source>

Rapport dans le fichier %s</source>
        <translation>

Report in the file %s</translation>
    </message>
    <message>
        <source>
Les coordonnées que vous avez saisies sont hors grille de paramètres de transformation :

	%lf°  &lt;=  longitude   &lt;=   %lf°
	%lf°  &lt;=  latitude    &lt;=   %lf°

(Vos coordonnées ont été transformées en degrés décimaux , et
la longitude est ramenée au méridien de greenwich si nécessaire)</source>
        <translation>
The coordinates you typed are outside the grid of transformation parameters:

	%lf°  &lt;=  longitude   &lt;=   %lf°
	%lf°  &lt;=  latitude    &lt;=   %lf°

(Your coordinates were converted into decimal degrees, and
the longitude counted from Greenwich when needed)</translation>
    </message>
    <message>
        <source>
Les coordonnées que vous avez saisies sont hors grille de geoide :

	%lf°  &lt;=  longitude   &lt;=   %lf°
	%lf°  &lt;=  latitude    &lt;=   %lf°

(Vos coordonnées ont été transformées en degrés décimaux , et
la longitude est ramenée au méridien de greenwich si nécessaire)</source>
        <translation>
The coordinates you typed are outside the geoid grid:

	%lf°  &lt;=  longitude   &lt;=   %lf°
	%lf°  &lt;=  latitude    &lt;=   %lf°

(Your coordinates were converted into decimal degrees, and
the longitude counted from Greenwich when needed)</translation>
    </message>
    <message>
        <source>
Les coordonnées ne se trouvent pas dans l&apos;emprise de la projection de départ.
</source>
        <translation>
The coordinates are outside the extent of the departure projection.
</translation>
    </message>
    <message>
        <source>
Les coordonnées ne se trouvent pas dans l&apos;emprise du référentiel de départ.
</source>
        <translation>
The coordinates are outside the extent of the departure reference system.
</translation>
    </message>
    <message>
        <source>
Les coordonnées ne se trouvent pas dans l&apos;emprise de la projection d&apos;arrivée.
</source>
        <translation>
The coordinates are outside the extent of the arrival projection.
</translation>
    </message>
    <message>
        <source>
Les coordonnées ne se trouvent pas dans l&apos;emprise du référentiel d&apos;arrivée.
</source>
        <translation>
The coordinates are outside the extent of the arrival reference system.
</translation>
    </message>
    <message>
        <source>%sVoulez-vous continuer ?</source>
        <translation>%sDo you want to continue?</translation>
    </message>
    <message>
        <source>%s !</source>
        <translation>%s!</translation>
    </message>
    <message>
        <source>%s %s !</source>
        <translation>%s %s!</translation>
    </message>
    <message>
        <source>%s : %s !</source>
        <translation>%s: %s!</translation>
    </message>
    <message>
        <source>Le flag n&apos;existe pas</source>
        <translation>This option does not exist</translation>
    </message>
    <message>
        <source>Les codes EPSG ne sont pas pris ici !</source>
        <translation>EPSG codes are not taken here!</translation>
    </message>
    <message>
        <source>La valeur n&apos;est pas un nombre fini</source>
        <translation>The value is not a finite number</translation>
    </message>
    <message>
        <source>Le type de transformation géométrique choisi n&apos;existe pas</source>
        <translation>The chosen transformation type does not exist</translation>
    </message>
    <message>
        <source>Le référentiel géodésique de départ choisi n&apos;existe pas</source>
        <translation>The chosen departure geodetic system does not exist</translation>
    </message>
    <message>
        <source>Le référentiel géodésique d&apos;arrivée choisi n&apos;existe pas</source>
        <translation>The chosen arrival geodetic system does not exist</translation>
    </message>
    <message>
        <source>Le référentiel altimétrique choisi n&apos;existe pas</source>
        <translation>The chosen vertical system does not exist</translation>
    </message>
    <message>
        <source>La transformation entre les deux referentiels n&apos;existe pas en mode transformation</source>
        <translation>There is no transformation between the two systems for the transformation type</translation>
    </message>
    <message>
        <source>Le type de coordonnées de départ selectionné n&apos;existe pas</source>
        <translation>The chosen departure coordinate type does not exist</translation>
    </message>
    <message>
        <source>Le type de coordonnées d&apos;arrivée selectionné n&apos;existe pas</source>
        <translation>The chosen arrival coordinate type does not exist</translation>
    </message>
    <message>
        <source>Il est interdit de saisir des coordonnées cartésiennes avec le référentiel de départ</source>
        <translation>Cartesian coordinates cannot be given with the departure system</translation>
    </message>
    <message>
        <source>Il est interdit de saisir des coordonnées cartésiennes avec le référentiel d&apos;arrivée</source>
        <translation>Cartesian coordinates cannot be given with the arrival system</translation>
    </message>
    <message>
        <source>L&apos;unité choisie au départ n&apos;est pas valide </source>
        <translation>The chosen departure unit is not valid</translation>
    </message>
    <message>
        <source>L&apos;unité choisie à l&apos;arrivée n&apos;est pas valide </source>
        <translation>The chosen arrival unit is not valid</translation>
    </message>
    <message>
        <source>Le méridien origine choisi n&apos;est pas valide</source>
        <translation>The chosen prime meridian is not valid</translation>
    </message>
    <message>
        <source>La projection choisie pour n&apos;est pas valide</source>
        <translation>The chosen projection is not valid</translation>
    </message>
    <message>
        <source>Le type de coordonnées de départ n&apos;est pas compatible avec le référentiel</source>
        <translation>The departure coordinate type does not suit the system</translation>
    </message>
    <message>
        <source>Le type de coordonnées d&apos;arrivée n&apos;est pas compatible avec le référentiel</source>
        <translation>The arrival coordinate type does not suit the system</translation>
    </message>
    <message>
        <source>Le type de données choisi n&apos;est pas valide</source>
        <translation>The chosen data format is not valid</translation>
    </message>
    <message>
        <source>Il est interdit de rentrer des hauteurs sur l&apos;ellipsoïde avec le référentiel</source>
        <translation>Ellipsoidal heights cannot be given with the system</translation>
    </message>
    <message>
        <source>Le nom du fichier de départ n&apos;est pas saisi</source>
        <translation>The departure file name is not given</translation>
    </message>
    <message>
        <source>Le nom du fichier d&apos;arrivée n&apos;est pas saisi</source>
        <translation>The arrival file name is not given</translation>
    </message>
    <message>
        <source>Ligne de commande validee.</source>
        <translation>Command line accepted.</translation>
    </message>
    <message>
        <source>Registre EPSG introuvable : %s</source>
        <translation>EPSG registry not found: %s</translation>
    </message>
    <message>
        <source>Registre EPSG illisible : %s</source>
        <translation>Unreadable EPSG registry: %s</translation>
    </message>
    <message>
        <source>Registre EPSG d&apos;une version inconnue (%s) : %s</source>
        <translation>EPSG registry of an unknown version (%s): %s</translation>
    </message>
    <message>
        <source>EPSG:%d : ce code n&apos;est pas un système géodésique du registre</source>
        <translation>EPSG:%d: this code is not a geodetic system of the registry</translation>
    </message>
    <message>
        <source>EPSG:%d : système abandonné par le registre</source>
        <translation>EPSG:%d: system deprecated by the registry</translation>
    </message>
    <message>
        <source>EPSG:%d : ellipsoïde illisible dans le registre</source>
        <translation>EPSG:%d: unreadable ellipsoid in the registry</translation>
    </message>
    <message>
        <source>EPSG:%d : ce code n&apos;est pas une projection du registre</source>
        <translation>EPSG:%d: this code is not a projection of the registry</translation>
    </message>
    <message>
        <source>EPSG:%d : projection abandonnée par le registre</source>
        <translation>EPSG:%d: projection deprecated by the registry</translation>
    </message>
    <message>
        <source>EPSG:%d : projection d&apos;un autre système</source>
        <translation>EPSG:%d: projection of another system</translation>
    </message>
    <message>
        <source>EPSG:%d : méthode de projection non prise en charge (EPSG:%d)</source>
        <translation>EPSG:%d: unsupported projection method (EPSG:%d)</translation>
    </message>
    <message>
        <source>EPSG:%d : unité linéaire non prise en charge</source>
        <translation>EPSG:%d: unsupported linear unit</translation>
    </message>
    <message>
        <source>EPSG:%d : unité d&apos;angle inconnue</source>
        <translation>EPSG:%d: unknown angle unit</translation>
    </message>
    <message>
        <source>EPSG:%d : ce code n&apos;est pas un méridien du registre</source>
        <translation>EPSG:%d: this code is not a meridian of the registry</translation>
    </message>
    <message>
        <source>EPSG:%d : méridien abandonné par le registre</source>
        <translation>EPSG:%d: meridian deprecated by the registry</translation>
    </message>
    <message>
        <source>EPSG:%d : ce code n&apos;est pas un système vertical du registre</source>
        <translation>EPSG:%d: this code is not a vertical system of the registry</translation>
    </message>
    <message>
        <source>EPSG:%d : système vertical abandonné par le registre</source>
        <translation>EPSG:%d: vertical system deprecated by the registry</translation>
    </message>
    <message>
        <source>EPSG:%d : aucune grille de géoïde de ce système vertical n&apos;est installée</source>
        <translation>EPSG:%d: no geoid grid of this vertical system is installed</translation>
    </message>
    <message>
        <source>-type T</source>
        <translation>-type T</translation>
    </message>
    <message>
        <source>type de transformation : 1 standard (sept paramètres), 2 grille</source>
        <translation>transformation type: 1 standard (seven parameters), 2 grid</translation>
    </message>
    <message>
        <source>-mode M</source>
        <translation>-mode M</translation>
    </message>
    <message>
        <source>0 un point donné sur la ligne de commande, 1 un fichier de points</source>
        <translation>0 one point given on the command line, 1 a point file</translation>
    </message>
    <message>
        <source>-sys1 S</source>
        <translation>-sys1 S</translation>
    </message>
    <message>
        <source>référentiel géodésique de départ (numéro du catalogue, ou EPSG:code du registre)</source>
        <translation>departure geodetic system (catalogue number, or EPSG:code of the registry)</translation>
    </message>
    <message>
        <source>-sys2 S</source>
        <translation>-sys2 S</translation>
    </message>
    <message>
        <source>référentiel géodésique d&apos;arrivée (numéro du catalogue, ou EPSG:code du registre)</source>
        <translation>arrival geodetic system (catalogue number, or EPSG:code of the registry)</translation>
    </message>
    <message>
        <source>-alt K V</source>
        <translation>-alt K V</translation>
    </message>
    <message>
        <source>composante verticale K : 0 aucune, 1 hauteur, 2 altitude ; V le référentiel altimétrique (numéro, ou EPSG:code d&apos;un système vertical dont la grille de géoïde est installée)</source>
        <translation>vertical component K: 0 none, 1 ellipsoidal height, 2 altitude; V the vertical system (number, or EPSG:code of a vertical system whose geoid grid is installed)</translation>
    </message>
    <message>
        <source>-typcoor1 T [U M|P]</source>
        <translation>-typcoor1 T [U M|P]</translation>
    </message>
    <message>
        <source>type de coordonnées de départ : 1 cartésiennes, 2 U M géographiques, 3 P planes (M et P : numéro ou EPSG:code)</source>
        <translation>departure coordinate type: 1 cartesian, 2 U M geographic, 3 P projected (M and P: number or EPSG:code)</translation>
    </message>
    <message>
        <source>-typcoor2 T [U M|P]</source>
        <translation>-typcoor2 T [U M|P]</translation>
    </message>
    <message>
        <source>type de coordonnées d&apos;arrivée, comme -typcoor1</source>
        <translation>arrival coordinate type, as -typcoor1</translation>
    </message>
    <message>
        <source>-f1 POS FICHIER</source>
        <translation>-f1 POS FILE</translation>
    </message>
    <message>
        <source>mode fichier : format de départ (position dans le menu du type) et fichier</source>
        <translation>file mode: departure data format (position in the type&apos;s menu) and file</translation>
    </message>
    <message>
        <source>-f2 POS FICHIER</source>
        <translation>-f2 POS FILE</translation>
    </message>
    <message>
        <source>mode fichier : format d&apos;arrivée et fichier</source>
        <translation>file mode: arrival data format and file</translation>
    </message>
    <message>
        <source>-x X</source>
        <translation>-x X</translation>
    </message>
    <message>
        <source>mode point : X cartésien de départ (m)</source>
        <translation>point mode: departure cartesian X (m)</translation>
    </message>
    <message>
        <source>-y Y</source>
        <translation>-y Y</translation>
    </message>
    <message>
        <source>mode point : Y cartésien de départ (m)</source>
        <translation>point mode: departure cartesian Y (m)</translation>
    </message>
    <message>
        <source>-z Z</source>
        <translation>-z Z</translation>
    </message>
    <message>
        <source>mode point : Z cartésien de départ (m)</source>
        <translation>point mode: departure cartesian Z (m)</translation>
    </message>
    <message>
        <source>-lon L</source>
        <translation>-lon L</translation>
    </message>
    <message>
        <source>mode point : longitude de départ, dans l&apos;unité de départ</source>
        <translation>point mode: departure longitude, in the departure unit</translation>
    </message>
    <message>
        <source>-lat L</source>
        <translation>-lat L</translation>
    </message>
    <message>
        <source>mode point : latitude de départ, dans l&apos;unité de départ</source>
        <translation>point mode: departure latitude, in the departure unit</translation>
    </message>
    <message>
        <source>-he H</source>
        <translation>-he H</translation>
    </message>
    <message>
        <source>mode point : hauteur sur l&apos;ellipsoïde de départ (m)</source>
        <translation>point mode: departure ellipsoidal height (m)</translation>
    </message>
    <message>
        <source>-E E</source>
        <translation>-E E</translation>
    </message>
    <message>
        <source>mode point : abscisse (est) de départ (m)</source>
        <translation>point mode: departure easting (m)</translation>
    </message>
    <message>
        <source>-N N</source>
        <translation>-N N</translation>
    </message>
    <message>
        <source>mode point : ordonnée (nord) de départ (m)</source>
        <translation>point mode: departure northing (m)</translation>
    </message>
    <message>
        <source>-H H</source>
        <translation>-H H</translation>
    </message>
    <message>
        <source>mode point : altitude de départ (m)</source>
        <translation>point mode: departure altitude (m)</translation>
    </message>
    <message>
        <source>-v</source>
        <translation>-v</translation>
    </message>
    <message>
        <source>affiche la validation et des résultats annotés, résume le mode fichier</source>
        <translation>shows the validation and annotated results, summarises the file mode</translation>
    </message>
    <message>
        <source>-init FICHIER</source>
        <translation>-init FILE</translation>
    </message>
    <message>
        <source>accepté, sans effet</source>
        <translation>accepted, no effect</translation>
    </message>
    <message>
        <source>affiche l&apos;aide du fichier de configuration</source>
        <translation>shows the help text of the configuration file</translation>
    </message>
    <message>
        <source>--help</source>
        <translation>--help</translation>
    </message>
    <message>
        <source>affiche cette aide et s&apos;arrête</source>
        <translation>shows this help and stops</translation>
    </message>
    <message>
        <source>--version</source>
        <translation>--version</translation>
    </message>
    <message>
        <source>affiche le nom et la version de Zelvo et s&apos;arrête</source>
        <translation>shows Zelvo&apos;s name and version and stops</translation>
    </message>
    <message>
        <source>Impossible de lire et d&apos;écrire dans les mêmes fichiers</source>
        <translation>Cannot read and write the same files</translation>
    </message>
    <message>
        <source>Le fichier %s est déjà utilisé, ce n&apos;est pas un fichier rapport !</source>
        <translation>The file %s is already in use, it is not a report file!</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire dans le fichier</source>
        <translation>Cannot write to the file</translation>
    </message>
    <message>
        <source>Initialisation des donnees internes aux calculs...</source>
        <translation>Initialising the computation data...</translation>
    </message>
    <message>
        <source>Transformation terminée entre les fichiers suivants :</source>
        <translation>Transformation finished between the following files:</translation>
    </message>
    <message>
        <source>transformation(s) réussie(s)</source>
        <translation>transformation(s) succeeded</translation>
    </message>
    <message>
        <source>transformation(s) hors zone</source>
        <translation>transformation(s) outside the area</translation>
    </message>
    <message>
        <source>Zelvo %s
</source>
        <translation>Zelvo %s
</translation>
    </message>
    <message>
        <source>Le nom du fichier de grille n&apos;est pas initialisé</source>
        <translation>The grid file name is not set</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier 
%s</source>
        <translation>Cannot open the file 
%s</translation>
    </message>
    <message>
        <source>%s :
Le type de grille n&apos;est pas reconnu</source>
        <translation>%s:
The grid type is not recognised</translation>
    </message>
    <message>
        <source>%s :
La ligne d&apos;en-tête est trop longue (%d char max)</source>
        <translation>%s:
The header line is too long (%d characters at most)</translation>
    </message>
    <message>
        <source>Problème dans l&apos;en-tête de
%s (position %d)</source>
        <translation>Problem in the header of
%s (position %d)</translation>
    </message>
    <message>
        <source>
(cf fichier XML le cas échéant)</source>
        <translation>
(see the XML file if there is one)</translation>
    </message>
    <message>
        <source>Réel attendu dans l&apos;en-tête peu avant la position %d</source>
        <translation>Real number expected in the header shortly before position %d</translation>
    </message>
    <message>
        <source>Entier attendu dans : 
%s
(peu avant la position %s</source>
        <translation>Integer expected in: 
%s
(shortly before position %s</translation>
    </message>
    <message>
        <source>%s :
Nombre de valeurs par nœud non valide : %d</source>
        <translation>%s:
Invalid number of values per node: %d</translation>
    </message>
    <message>
        <source>Mot-clé imprévu : %s
(%s)</source>
        <translation>Unexpected keyword: %s
(%s)</translation>
    </message>
    <message>
        <source>Numéro de version imprévu : %d
(%s)</source>
        <translation>Unexpected version number: %d
(%s)</translation>
    </message>
    <message>
        <source>%s :
Position des données imprévue dans l&apos;en-tête : %d</source>
        <translation>%s:
Unexpected data position in the header: %d</translation>
    </message>
    <message>
        <source>%s :
L&apos;en-tête du fichier binaire est incomplet</source>
        <translation>%s:
The binary file&apos;s header is incomplete</translation>
    </message>
    <message>
        <source>Grille non NTV2</source>
        <translation>Not an NTV2 grid</translation>
    </message>
    <message>
        <source>FirstDataElement imprévu : %s</source>
        <translation>Unexpected FirstDataElement: %s</translation>
    </message>
    <message>
        <source>GS_TYPE imprévu</source>
        <translation>Unexpected GS_TYPE</translation>
    </message>
    <message>
        <source>Incohérence dans l&apos;en-tête</source>
        <translation>Inconsistent header</translation>
    </message>
    <message>
        <source>Incohérence dans le nombre d&apos;enregistrements</source>
        <translation>Inconsistent number of records</translation>
    </message>
    <message>
        <source>%s :
L&apos;en-tête s&apos;arrête avant sa fin</source>
        <translation>%s:
The header stops before its end</translation>
    </message>
    <message>
        <source>%s :
L&apos;en-tête est incomplet ou illisible (valeur n° %d)</source>
        <translation>%s:
The header is incomplete or unreadable (value no. %d)</translation>
    </message>
    <message>
        <source>%s :
Mot-clé DSAA non trouvé (grille Surfer au format texte attendue)</source>
        <translation>%s:
Keyword DSAA not found (a Surfer text grid was expected)</translation>
    </message>
    <message>
        <source>%s :
Mot-clé %s absent de l&apos;en-tête de la grille ESRI</source>
        <translation>%s:
Keyword %s missing from the ESRI grid&apos;s header</translation>
    </message>
    <message>
        <source>Mot-clé ORTH non trouvé</source>
        <translation>Keyword ORTH not found</translation>
    </message>
    <message>
        <source>Grille non orthogonale</source>
        <translation>Grid not orthogonal</translation>
    </message>
    <message>
        <source>%s :
La grille annonce trop de nœuds (%d colonnes × %d lignes)</source>
        <translation>%s:
The grid announces too many nodes (%d columns × %d rows)</translation>
    </message>
    <message>
        <source>%s :
Le fichier est plus court que ne l&apos;annonce son en-tête (%lld octets attendus, %lld présents)</source>
        <translation>%s:
The file is shorter than its header announces (%lld bytes expected, %lld present)</translation>
    </message>
    <message>
        <source>%s :
Le fichier ne peut pas contenir les %lld nœuds qu&apos;annonce son en-tête</source>
        <translation>%s:
The file cannot hold the %lld nodes its header announces</translation>
    </message>
    <message>
        <source>Fichier %s introuvable</source>
        <translation>File %s not found</translation>
    </message>
    <message>
        <source>Fichier %s non chargé.
Une piste : l&apos;élément CDATA n&apos;est pas supporté.</source>
        <translation>File %s not loaded.
A hint: the CDATA element is not supported.</translation>
    </message>
    <message>
        <source>Balise non trouvée : 
&lt;GRID_HEADER&gt;</source>
        <translation>Tag not found: 
&lt;GRID_HEADER&gt;</translation>
    </message>
    <message>
        <source>+ Type de rangement imprévu : %d
</source>
        <translation>+ Unexpected layout: %d
</translation>
    </message>
    <message>
        <source>+ XMin &gt;= XMax
</source>
        <translation>+ XMin &gt;= XMax
</translation>
    </message>
    <message>
        <source>+ YMin &gt;= YMax
</source>
        <translation>+ YMin &gt;= YMax
</translation>
    </message>
    <message>
        <source>+ Emprise de la grille non valide
</source>
        <translation>+ Invalid grid extent
</translation>
    </message>
    <message>
        <source>+ Pas non valide
</source>
        <translation>+ Invalid increment
</translation>
    </message>
    <message>
        <source>+ Incohérence des limites, pas et nombre de lignes et de colonnes
</source>
        <translation>+ The limits, increments and numbers of rows and columns do not agree
</translation>
    </message>
    <message>
        <source>+ Ajustez mieux les limites et les pas de votre grille
</source>
        <translation>+ Adjust your grid&apos;s limits and increments better
</translation>
    </message>
    <message>
        <source>+ TypeVal non initialisé
</source>
        <translation>+ TypeVal not set
</translation>
    </message>
    <message>
        <source>+ Le type d&apos;interpolation doit être bilinéaire ou spline
</source>
        <translation>+ The interpolation must be bilinear or spline
</translation>
    </message>
    <message>
        <source>+ Pour une interpolation spline, l&apos;ordre doit être &gt;= 4
</source>
        <translation>+ For a spline interpolation, the order must be &gt;= 4
</translation>
    </message>
    <message>
        <source>+ Ordre d&apos;interpolation spline trop grand : %d (%d au plus)
</source>
        <translation>+ Spline interpolation order too large: %d (%d at most)
</translation>
    </message>
    <message>
        <source>+ Nombre de valeurs par nœud non valide : %d
</source>
        <translation>+ Invalid number of values per node: %d
</translation>
    </message>
    <message>
        <source>+ Type de valeur imprévu : %d
</source>
        <translation>+ Unexpected value type: %d
</translation>
    </message>
    <message>
        <source>+ Indicateur de code de précision imprévu : %d
</source>
        <translation>+ Unexpected precision code indicator: %d
</translation>
    </message>
    <message>
        <source>Creation du fichier binaire </source>
        <translation>Creating the binary file </translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier
 %s</source>
        <translation>Cannot open the file
 %s</translation>
    </message>
    <message>
        <source>%s :
Création du fichier binaire interrompue : la grille n&apos;est pas utilisable</source>
        <translation>%s:
Creation of the binary file interrupted: the grid cannot be used</translation>
    </message>
    <message>
        <source>%s :
Les données s&apos;arrêtent après %lld nœuds, l&apos;en-tête en annonce %lld</source>
        <translation>%s:
The data stops after %lld nodes, the header announces %lld</translation>
    </message>
    <message>
        <source>%s :
Valeur illisible dans les données (nœud %lld)</source>
        <translation>%s:
Unreadable value in the data (node %lld)</translation>
    </message>
    <message>
        <source>%s :
Écriture du fichier binaire impossible</source>
        <translation>%s:
The binary file cannot be written</translation>
    </message>
    <message>
        <source>Les valeurs de la grille sont illisibles</source>
        <translation>The grid&apos;s values are unreadable</translation>
    </message>
    <message>
        <source>%s :
Fichier GeoTIFF illisible (%s)</source>
        <translation>%s:
Unreadable GeoTIFF file (%s)</translation>
    </message>
    <message>
        <source>%s :
Le fichier GeoTIFF n&apos;est pas une grille en longitude et latitude (pas de ModelPixelScale et ModelTiepoint, ou une ModelTransformation)</source>
        <translation>%s:
The GeoTIFF file is not a longitude and latitude grid (no ModelPixelScale and ModelTiepoint, or a ModelTransformation)</translation>
    </message>
    <message>
        <source>%s :
Type de valeur GeoTIFF non pris en charge (%d bits, format %d)</source>
        <translation>%s:
Unsupported GeoTIFF value type (%d bits, format %d)</translation>
    </message>
    <message>
        <source>%s :
Nombre de bandes GeoTIFF non pris en charge (%d)</source>
        <translation>%s:
Unsupported number of GeoTIFF bands (%d)</translation>
    </message>
    <message>
        <source>Veuillez choisir un système de départ, d&apos;arrivée, les types de coordonnées, et projections si nécessaire ...</source>
        <translation>Please choose a departure system, an arrival system, the coordinate types, and projections where needed ...</translation>
    </message>
    <message>
        <source>Veuillez saisir les coordonnées cartésiennes du système de départ</source>
        <translation>Please type the cartesian coordinates in the departure system</translation>
    </message>
    <message>
        <source>Veuillez saisir des coordonnées géographiquesdu système de départ</source>
        <translation>Please type geographic coordinates in the departure system</translation>
    </message>
    <message>
        <source>Veuillez saisir des coordonnées planes du système de départ en mètres</source>
        <translation>Please type projected coordinates in the departure system, in metres</translation>
    </message>
    <message>
        <source>Calcul des coordonnées cartésiennes du système d&apos;arrivée</source>
        <translation>Computing the cartesian coordinates in the arrival system</translation>
    </message>
    <message>
        <source>Calcul des coordonnées géographiques du système d&apos;arrivée</source>
        <translation>Computing the geographic coordinates in the arrival system</translation>
    </message>
    <message>
        <source>Calcul des coordonnées planes du système d&apos;arrivée en mètres</source>
        <translation>Computing the projected coordinates in the arrival system, in metres</translation>
    </message>
    <message>
        <source>Mode Interactif : saisie écran</source>
        <translation>Interactive mode: typed on screen</translation>
    </message>
    <message>
        <source>Saisir les systèmes, les projections, les unités et les fichiers de départ et d&apos;arrivée</source>
        <translation>Choose the systems, the projections, the units and the departure and arrival files</translation>
    </message>
    <message>
        <source>Il est interdit de rentrer des hauteurs sur l&apos;ellipsoïde dans le système %s.
</source>
        <translation>Ellipsoidal heights cannot be given in the system %s.
</translation>
    </message>
    <message>
        <source>Tapez un nombre entier.</source>
        <translation>Type a whole number.</translation>
    </message>
    <message>
        <source>Tapez un nombre.</source>
        <translation>Type a number.</translation>
    </message>
    <message>
        <source>Tapez un nombre entier compris entre %1 et %2.</source>
        <translation>Type a whole number between %1 and %2.</translation>
    </message>
    <message>
        <source>Tapez un nombre compris entre %1 et %2.</source>
        <translation>Type a number between %1 and %2.</translation>
    </message>
    <message>
        <source>Ne pas saisir de signe négatif pour la longitude,
utiliser le radio bouton &quot;Ouest&quot;</source>
        <translation>Do not type a minus sign for the longitude,
use the &quot;West&quot; radio button</translation>
    </message>
    <message>
        <source>Ne pas saisir de signe négatif pour la latitude ,
utiliser le radio bouton &quot;Sud&quot;
De plus, en france la latitude est d&apos;environ 45° !</source>
        <translation>Do not type a minus sign for the latitude,
use the &quot;South&quot; radio button
Besides, in France the latitude is about 45°!</translation>
    </message>
    <message>
        <source>Aucun résultat : la saisie a été refusée. Corrigez-la, puis lancez le calcul à nouveau.</source>
        <translation>No result: the entry was refused. Correct it, then compute again.</translation>
    </message>
    <message>
        <source>Aucun résultat : le point n&apos;a pas été transformé (voir le message précédent).</source>
        <translation>No result: the point was not transformed (see the previous message).</translation>
    </message>
    <message>
        <source>Transformation interrompue après %d point(s) transformé(s) : le fichier d&apos;arrivée %s et le rapport sont restés tels qu&apos;ils étaient.</source>
        <translation>Transformation interrupted after %d point(s) transformed: the arrival file %s and the report stayed as they were.</translation>
    </message>
    <message>
        <source>Saisir les systèmes et unités.-- Fichiers : de %s vers %s</source>
        <translation>Choose the systems and units. -- Files: from %s to %s</translation>
    </message>
    <message>
        <source>Veuillez saisir un nom de fichier de départ, s&apos;il vous plait !</source>
        <translation>Please type a departure file name!</translation>
    </message>
    <message>
        <source>Veuillez saisir un nom de fichier d&apos;arrivée s&apos;il vous plait !</source>
        <translation>Please type an arrival file name!</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas changé le fichier d&apos;arrivée depuis le dernier calcul !
Voulez-vous continuer ?</source>
        <translation>You have not changed the arrival file since the last computation!
Do you want to continue?</translation>
    </message>
    <message>
        <source>Veuillez choisir un format de données pour le fichier de départ</source>
        <translation>Please choose a data format for the departure file</translation>
    </message>
    <message>
        <source>Veuillez choisir un format de données pour le fichier d&apos;arrivée</source>
        <translation>Please choose a data format for the arrival file</translation>
    </message>
    <message>
        <source> existe déjà.
Voulez-vous le remplacer ?</source>
        <translation> already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>
Souhaitez vous l&apos;écriture d&apos;un fichier rapport contenant:
	-les systèmes,
	-les projections,
	-les unités,
	-les ellipsoïdes,
	-les coordonnées de départ et d&apos;arrivée  ?


Attention!Le temps de calcul en sera environ doublé!</source>
        <translation>
Do you want a report file holding:
	-the systems,
	-the projections,
	-the units,
	-the ellipsoids,
	-the departure and arrival coordinates?


Beware! The computation will take about twice as long!</translation>
    </message>
    <message>
        <source>Fichiers texte (*.txt)|*.txt|Fichiers de calcul (*.plh;*.xyz*.plo;*.enh;*.res)|*.plh;*.xyz*.plo;*.enh;*.res|Tous les fichiers (*.*)|*.*||</source>
        <translation>Text files (*.txt)|*.txt|Computation files (*.plh;*.xyz*.plo;*.enh;*.res)|*.plh;*.xyz*.plo;*.enh;*.res|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Fichiers de type rapport (*.prt;*.rpt)|*.prt;*.rpt|Fichiers texte (*.txt)|*.txt|Tous les fichiers (*.*)|*.*||
</source>
        <translation>Report files (*.prt;*.rpt)|*.prt;*.rpt|Text files (*.txt)|*.txt|All files (*.*)|*.*||
</translation>
    </message>
    <message>
        <source>Liste des systèmes de référence (SRG)</source>
        <translation>List of the geodetic reference systems</translation>
    </message>
    <message>
        <source>Liste des systèmes de référence (SRG) autorisés en fonction du SRG de départ</source>
        <translation>List of the geodetic reference systems allowed from the departure system</translation>
    </message>
    <message>
        <source>Liste des projections autorisées au départ</source>
        <translation>List of the projections allowed at departure</translation>
    </message>
    <message>
        <source>Liste des projections autorisées à l&apos;arrivée</source>
        <translation>List of the projections allowed at arrival</translation>
    </message>
    <message>
        <source>Choix des types de coordonnées au départ</source>
        <translation>Choice of the departure coordinate type</translation>
    </message>
    <message>
        <source>Choix des types de coordonnées à l&apos;arrivée</source>
        <translation>Choice of the arrival coordinate type</translation>
    </message>
    <message>
        <source>Choix à réaliser dans la liste des unités disponibles</source>
        <translation>Choose among the available units</translation>
    </message>
    <message>
        <source>Par convention, positif à l&apos;Est</source>
        <translation>By convention, positive to the East</translation>
    </message>
    <message>
        <source>Par convention,négatif à l&apos;Ouest</source>
        <translation>By convention, negative to the West</translation>
    </message>
    <message>
        <source>Par convention, positif au Nord</source>
        <translation>By convention, positive to the North</translation>
    </message>
    <message>
        <source>Par convention, négatif au Sud</source>
        <translation>By convention, negative to the South</translation>
    </message>
    <message>
        <source>Choix du méridien origine des coordonnées</source>
        <translation>Choice of the coordinates&apos; prime meridian</translation>
    </message>
    <message>
        <source>Coordonnée d&apos;entrée</source>
        <translation>Coordinate typed</translation>
    </message>
    <message>
        <source>Coordonnée calculée</source>
        <translation>Coordinate computed</translation>
    </message>
    <message>
        <source>Saisie de la coordonnée Est en  projection</source>
        <translation>Projected easting</translation>
    </message>
    <message>
        <source>Saisie de la coordonnée Nord en  projection</source>
        <translation>Projected northing</translation>
    </message>
    <message>
        <source>Saisie de l&apos;altitude de départ (en mètre)</source>
        <translation>Departure altitude (in metres)</translation>
    </message>
    <message>
        <source>Altitude calculée (en mètre)</source>
        <translation>Altitude computed (in metres)</translation>
    </message>
    <message>
        <source>Saisie des degrés (ou heures) en longitude</source>
        <translation>Degrees (or hours) of longitude</translation>
    </message>
    <message>
        <source>Saisie des minutes de degrés (ou d&apos;heures) de longitude</source>
        <translation>Minutes of degree (or of hour) of longitude</translation>
    </message>
    <message>
        <source>Saisie des secondes de degrés (ou d&apos;heures) de longitude</source>
        <translation>Seconds of degree (or of hour) of longitude</translation>
    </message>
    <message>
        <source>Saisie des minutes décimales de degrés (ou d&apos;heures) de longitude</source>
        <translation>Decimal minutes of degree (or of hour) of longitude</translation>
    </message>
    <message>
        <source>Saisie des degrés (ou heures) en latitude</source>
        <translation>Degrees (or hours) of latitude</translation>
    </message>
    <message>
        <source>Saisie des minutes de degrés (ou d&apos;heures) de latitude</source>
        <translation>Minutes of degree (or of hour) of latitude</translation>
    </message>
    <message>
        <source>Saisie des secondes de degrés (ou d&apos;heures) de latitude</source>
        <translation>Seconds of degree (or of hour) of latitude</translation>
    </message>
    <message>
        <source>Saisie des minutes décimales de degrés (ou d&apos;heures) de latitude</source>
        <translation>Decimal minutes of degree (or of hour) of latitude</translation>
    </message>
    <message>
        <source>Saisie de la hauteur ellipsoïdale</source>
        <translation>Ellipsoidal height</translation>
    </message>
    <message>
        <source>Degrés de longitude calculés(ou heures)</source>
        <translation>Degrees of longitude computed (or hours)</translation>
    </message>
    <message>
        <source>Minutes de degrés de longitude (ou d&apos;heures) calculées</source>
        <translation>Minutes of degree of longitude (or of hour) computed</translation>
    </message>
    <message>
        <source>Secondes de degrés de longitude (ou d&apos;heures) calculées</source>
        <translation>Seconds of degree of longitude (or of hour) computed</translation>
    </message>
    <message>
        <source>Minutes décimales de degrés (ou d&apos;heures) de longitude calculées</source>
        <translation>Decimal minutes of degree (or of hour) of longitude computed</translation>
    </message>
    <message>
        <source>Degrés (ou heures) de latitude calculés</source>
        <translation>Degrees (or hours) of latitude computed</translation>
    </message>
    <message>
        <source>Minutes de degrés (ou heures) de latitude calculées</source>
        <translation>Minutes of degree (or hours) of latitude computed</translation>
    </message>
    <message>
        <source>Secondes de degrés (ou heures) de latitude calculées</source>
        <translation>Seconds of degree (or hours) of latitude computed</translation>
    </message>
    <message>
        <source>Minutes décimales de degrés (ou heures) de latitude calculées</source>
        <translation>Decimal minutes of degree (or hours) of latitude computed</translation>
    </message>
    <message>
        <source>Hauteur ellipsoïdale calculée</source>
        <translation>Ellipsoidal height computed</translation>
    </message>
    <message>
        <source>Affichage des commentaires d&apos;utilisation du logiciel</source>
        <translation>Comments on using the program</translation>
    </message>
    <message>
        <source>pas de signe lors de la saisie</source>
        <translation>no sign when typing</translation>
    </message>
    <message>
        <source>Saisir le nom du point maximum 30 caractères</source>
        <translation>The point&apos;s name, 30 characters at most</translation>
    </message>
    <message>
        <source>Convergence des méridiens exprimée dans l&apos;unité choisie</source>
        <translation>Meridian convergence in the chosen unit</translation>
    </message>
    <message>
        <source>Altération linéaire exprimée en mm/km</source>
        <translation>Linear alteration in mm/km</translation>
    </message>
    <message>
        <source>Mode de transformation écran avec sauvegarde dans le fichier log.txt</source>
        <translation>Transformation on screen, saved in the file log.txt</translation>
    </message>
    <message>
        <source>Mode de transformation avec fichier de départ et d&apos;arrivée, et choix d&apos;un rapport</source>
        <translation>Transformation of a departure file into an arrival file, with a report on request</translation>
    </message>
    <message>
        <source>Saisie du nom du fichier contenant les coordonnées à transformer.</source>
        <translation>Name of the file holding the coordinates to transform.</translation>
    </message>
    <message>
        <source>Saisie du nom du fichier recevant les coordonnées transformées.</source>
        <translation>Name of the file receiving the transformed coordinates.</translation>
    </message>
    <message>
        <source>Recherche du fichier de départ.</source>
        <translation>Browse for the departure file.</translation>
    </message>
    <message>
        <source>Recherche du fichier d&apos;arrivée.</source>
        <translation>Browse for the arrival file.</translation>
    </message>
    <message>
        <source>Choix du système altimétrique.</source>
        <translation>Choice of the vertical system.</translation>
    </message>
    <message>
        <source>Choix du format des coordonnées contenues dans le fichier de départ.</source>
        <translation>Choice of the format of the coordinates in the departure file.</translation>
    </message>
    <message>
        <source>Choix du format des coordonnées à écrire dans le fichier de sortie</source>
        <translation>Choice of the format of the coordinates written to the arrival file</translation>
    </message>
    <message>
        <source>Vous n&apos;avez aucune valeur sur la référence verticale.</source>
        <translation>You have no value on the vertical reference.</translation>
    </message>
    <message>
        <source>Vous choisissez une hauteur sur l&apos;ellipsoïde.</source>
        <translation>You choose a height above the ellipsoid.</translation>
    </message>
    <message>
        <source>Vous choisissez une hauteur sur le géoïde.</source>
        <translation>You choose a height above the geoid.</translation>
    </message>
    <message>
        <source>C&amp;alculer</source>
        <translation>C&amp;alculate</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Aide Géodésique</source>
        <translation>Geodetic Help</translation>
    </message>
    <message>
        <source>

Désolé, mais ce n&apos;est pas ici que l&apos;on calcule.
Réessayez, mais dans les pages standard ou grille,pas dans la page de présentation !!!

</source>
        <translation>

Sorry, this is not where computations are made.
Try again on the standard or grid page, not on the presentation page!!!

</translation>
    </message>
    <message>
        <source>
Programme interactif de transformation de coordonnées entre différents
référentiels géodésiques et projections cartographiques.</source>
        <translation>
Interactive program transforming coordinates between
geodetic reference systems and map projections.</translation>
    </message>
    <message>
        <source>A propos de Zelvo</source>
        <translation>About Zelvo</translation>
    </message>
    <message>
        <source>Application développée sous Windows par :</source>
        <translation>Application developed by:</translation>
    </message>
    <message>
        <source>Les auteurs de Zelvo

Remarques et questions : par les demandes
du dépôt du projet Zelvo</source>
        <translation>The authors of Zelvo

Remarks and questions: through the issues
of the Zelvo project&apos;s repository</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Travail en cours ... patience</source>
        <translation>Working ... please wait</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Aide géodésique</source>
        <translation>Geodetic &amp;help</translation>
    </message>
    <message>
        <source>Aucun navigateur n&apos;a pu afficher l&apos;aide géodésique.

Ouvrez vous-même le fichier d&apos;aide :
%s</source>
        <translation>No browser could show the geodetic help.

Open the help file yourself:
%s</translation>
    </message>
    <message>
        <source>Zelvo ne peut pas ouvrir sa fenêtre : aucun affichage graphique n&apos;est disponible.
Sans fenêtre, lancez Zelvo en mode console avec des arguments, par exemple pour un point :
  zelvo -type 1 -mode 0 -sys1 2 -sys2 1 -typcoor1 3 6 -typcoor2 3 9 -E 814149.529 -N 1887019.768
ou pour un fichier de points :
  zelvo -v -type 1 -mode 1 -sys1 2 -sys2 1 -typcoor1 3 6 -f1 1 depart.txt -typcoor2 3 9 -f2 1 arrivee.txt
zelvo -? affiche la liste des options.
</source>
        <translation>Zelvo cannot open its window: no graphical display is available.
Without a window, run Zelvo in console mode with arguments, for example for one point:
  zelvo -type 1 -mode 0 -sys1 2 -sys2 1 -typcoor1 3 6 -typcoor2 3 9 -E 814149.529 -N 1887019.768
or for a point file:
  zelvo -v -type 1 -mode 1 -sys1 2 -sys2 1 -typcoor1 3 6 -f1 1 depart.txt -typcoor2 3 9 -f2 1 arrivee.txt
zelvo -? lists the options.
</translation>
    </message>
    <message>
        <source>Calcule la transformation de coordonnées précisée</source>
        <translation>Computes the coordinate transformation set on the page</translation>
    </message>
    <message>
        <source>Quitte le programme et ferme tout</source>
        <translation>Quits the program and closes everything</translation>
    </message>
    <message>
        <source>&amp;A propos de Zelvo</source>
        <translation>&amp;About Zelvo</translation>
    </message>
    <message>
        <source>Zelvo</source>
        <translation>Zelvo</translation>
    </message>
    <message>
        <source>Choix du type de transformation : standard ou grille.</source>
        <translation>Choice of the transformation type: standard or grid.</translation>
    </message>
    <message>
        <source>Radians</source>
        <translation>Radians</translation>
    </message>
    <message>
        <source>Degrés décimaux</source>
        <translation>Decimal degrees</translation>
    </message>
    <message>
        <source>Grades</source>
        <translation>Grads</translation>
    </message>
    <message>
        <source>Heures décimales</source>
        <translation>Decimal hours</translation>
    </message>
    <message>
        <source>Secondes de degré</source>
        <translation>Seconds of degree</translation>
    </message>
    <message>
        <source>Secondes d&apos;heure</source>
        <translation>Seconds of hour</translation>
    </message>
    <message>
        <source>Degrés Minutes Secondes</source>
        <translation>Degrees Minutes Seconds</translation>
    </message>
    <message>
        <source>Heures Minutes Secondes</source>
        <translation>Hours Minutes Seconds</translation>
    </message>
    <message>
        <source>Degrés Minutes décimales</source>
        <translation>Degrees Decimal minutes</translation>
    </message>
    <message>
        <source>Nom X Y Z</source>
        <translation>Name X Y Z</translation>
    </message>
    <message>
        <source>X Y Z</source>
        <translation>X Y Z</translation>
    </message>
    <message>
        <source>Nom E N Altitude</source>
        <translation>Name E N Altitude</translation>
    </message>
    <message>
        <source>Nom E N Hauteur</source>
        <translation>Name E N Height</translation>
    </message>
    <message>
        <source>E N Altitude</source>
        <translation>E N Altitude</translation>
    </message>
    <message>
        <source>E N Hauteur</source>
        <translation>E N Height</translation>
    </message>
    <message>
        <source>Nom Lon Lat Altitude</source>
        <translation>Name Lon Lat Altitude</translation>
    </message>
    <message>
        <source>Nom Lon Lat Hauteur</source>
        <translation>Name Lon Lat Height</translation>
    </message>
    <message>
        <source>Lon Lat Altitude</source>
        <translation>Lon Lat Altitude</translation>
    </message>
    <message>
        <source>Lon Lat Hauteur</source>
        <translation>Lon Lat Height</translation>
    </message>
    <message>
        <source>Nom Lat Lon Altitude</source>
        <translation>Name Lat Lon Altitude</translation>
    </message>
    <message>
        <source>Nom Lat Lon Hauteur</source>
        <translation>Name Lat Lon Height</translation>
    </message>
    <message>
        <source>Lat Lon Altitude</source>
        <translation>Lat Lon Altitude</translation>
    </message>
    <message>
        <source>Lat Lon Hauteur</source>
        <translation>Lat Lon Height</translation>
    </message>
    <message>
        <source>Cartésiennes</source>
        <translation>Cartesian</translation>
    </message>
    <message>
        <source>Géographiques</source>
        <translation>Geographic</translation>
    </message>
    <message>
        <source>Planes</source>
        <translation>Projected</translation>
    </message>
    <message>
        <source>Les coordonnées que vous avez saisies sont hors de la grille de geoide</source>
        <translation>The coordinates you typed are outside the geoid grid</translation>
    </message>
    <message>
        <source>Les coordonnées que vous avez saisies sont hors de la grille de transformation</source>
        <translation>The coordinates you typed are outside the transformation grid</translation>
    </message>
    <message>
        <source>Les coordonnées ne se trouvent pas dans l&apos;emprise de la projection de départ</source>
        <translation>The coordinates are outside the extent of the departure projection</translation>
    </message>
    <message>
        <source>Les coordonnées ne se trouvent pas dans l&apos;emprise du référentiel de départ</source>
        <translation>The coordinates are outside the extent of the departure reference system</translation>
    </message>
    <message>
        <source>Les coordonnées ne se trouvent pas dans l&apos;emprise de la projection d&apos;arrivée</source>
        <translation>The coordinates are outside the extent of the arrival projection</translation>
    </message>
    <message>
        <source>Les coordonnées ne se trouvent pas dans l&apos;emprise du référentiel d&apos;arrivée</source>
        <translation>The coordinates are outside the extent of the arrival reference system</translation>
    </message>
    <message>
        <source>Transformation standard</source>
        <translation>Standard transformation</translation>
    </message>
    <message>
        <source>Transformation grille</source>
        <translation>Grid transformation</translation>
    </message>
    <message>
        <source>Explication géodésique sur les systèmes, projections, coordonnées....</source>
        <translation>Geodetic explanations on systems, projections, coordinates....</translation>
    </message>
    <message>
        <source>Nom du point</source>
        <translation>Point name</translation>
    </message>
    <message>
        <source>Mode </source>
        <translation>Mode </translation>
    </message>
    <message>
        <source>Interactif</source>
        <translation>Interactive</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Système de départ</source>
        <translation>Departure system</translation>
    </message>
    <message>
        <source>Méridien Origine</source>
        <translation>Prime meridian</translation>
    </message>
    <message>
        <source>Fichier de départ</source>
        <translation>Departure file</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Projection</translation>
    </message>
    <message>
        <source>Unité</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Est</source>
        <translation>East</translation>
    </message>
    <message>
        <source>Ouest</source>
        <translation>West</translation>
    </message>
    <message>
        <source>Nord</source>
        <translation>North</translation>
    </message>
    <message>
        <source>Sud</source>
        <translation>South</translation>
    </message>
    <message>
        <source>X(m)</source>
        <translation>X(m)</translation>
    </message>
    <message>
        <source>Y(m)</source>
        <translation>Y(m)</translation>
    </message>
    <message>
        <source>Z(m)</source>
        <translation>Z(m)</translation>
    </message>
    <message>
        <source>E(m)</source>
        <translation>E(m)</translation>
    </message>
    <message>
        <source>N(m)</source>
        <translation>N(m)</translation>
    </message>
    <message>
        <source>Lon</source>
        <translation>Lon</translation>
    </message>
    <message>
        <source>Lat</source>
        <translation>Lat</translation>
    </message>
    <message>
        <source>Hauteur Ellipsoïdale</source>
        <translation>Ellipsoidal height</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Parcourir</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Format des données</source>
        <translation>Data format</translation>
    </message>
    <message>
        <source>Composante Verticale (mètres)</source>
        <translation>Vertical component (metres)</translation>
    </message>
    <message>
        <source>pas d&apos;info</source>
        <translation>no info</translation>
    </message>
    <message>
        <source>Hauteur</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Système altimétrique</source>
        <translation>Vertical system</translation>
    </message>
    <message>
        <source>Système d&apos;arrivée</source>
        <translation>Arrival system</translation>
    </message>
    <message>
        <source>Fichiers d&apos;arrivée</source>
        <translation>Arrival files</translation>
    </message>
    <message>
        <source>Unité :</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Hauteur Ellipsoïdale(m)</source>
        <translation>Ellipsoidal height(m)</translation>
    </message>
    <message>
        <source>Convergence des méridiens</source>
        <translation>Meridian convergence</translation>
    </message>
    <message>
        <source>Altération linéaire</source>
        <translation>Linear alteration</translation>
    </message>
    <message>
        <source>mm/km</source>
        <translation>mm/km</translation>
    </message>
    <message>
        <source>Impression de 
l&apos;altération  linéaire</source>
        <translation>Show the
linear alteration</translation>
    </message>
    <message>
        <source>aucune information</source>
        <translation>no information</translation>
    </message>
    <message>
        <source>de 1 à 5cm</source>
        <translation>from 1 to 5cm</translation>
    </message>
    <message>
        <source>de 5 à 10cm</source>
        <translation>from 5 to 10cm</translation>
    </message>
    <message>
        <source>de 10 à 20cm</source>
        <translation>from 10 to 20cm</translation>
    </message>
    <message>
        <source>de 20à 50cm</source>
        <translation>from 20 to 50cm</translation>
    </message>
    <message>
        <source>de 1 à 2m</source>
        <translation>from 1 to 2m</translation>
    </message>
    <message>
        <source>de 2 à 5m</source>
        <translation>from 2 to 5m</translation>
    </message>
    <message>
        <source>inférieure à 1m</source>
        <translation>better than 1m</translation>
    </message>
    <message>
        <source>de 1 à 5 cm</source>
        <translation>from 1 to 5 cm</translation>
    </message>
    <message>
        <source>supérieure à 1m</source>
        <translation>worse than 1m</translation>
    </message>
    <message>
        <source>&lt; 1 cm</source>
        <translation>&lt; 1 cm</translation>
    </message>
    <message>
        <source>HORS GRILLE DE GEOIDE</source>
        <translation>OUTSIDE THE GEOID GRID</translation>
    </message>
    <message>
        <source> (par WGS 84)</source>
        <translation> (through WGS 84)</translation>
    </message>
    <message>
        <source>-?</source>
        <translation>-?</translation>
    </message>
    <message>
        <source>%s :
%s</source>
        <translation>%s:
%s</translation>
    </message>
    <message>
        <source>%s %s ...</source>
        <translation>%s %s ...</translation>
    </message>
    <message>
        <source> 0 %</source>
        <translation> 0 %</translation>
    </message>
</context>
</TS>
