import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;
import org.xml.sax.SAXException;

/**
 * What a driver needs to know of GameInfo.plist: the screen positions of the configured
 * interface items ("GUI_Items"), as fractions of the visible area, so that it taps where the
 * game places its buttons, and the size of the character roster.
 */
final class LayoutPositions {
    private final Map<String, double[]> fractions = new HashMap<>();
    private final int rosterSize;

    /** The GameInfo.plist the hd screens read, from the asset folder. */
    static LayoutPositions ofAssets(Path assets) throws IOException {
        Path dense = assets.resolve("Images/hd/GameInfo.plist");
        return new LayoutPositions(Files.exists(dense) ? dense : assets.resolve("GameInfo.plist"));
    }

    LayoutPositions(Path gameInfo) throws IOException {
        try {
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            // The property-list DTD is named by URL; nothing may be fetched.
            factory.setFeature(
                    "http://apache.org/xml/features/nonvalidating/load-external-dtd", false);
            DocumentBuilder builder = factory.newDocumentBuilder();
            Element root = builder.parse(Files.newInputStream(gameInfo)).getDocumentElement();
            Element gameInfoRoot = firstChild(root, "dict");
            rosterSize = children(valueOf(gameInfoRoot, "GFO_Characters"), "dict").size();
            Element items = valueOf(gameInfoRoot, "GUI_Items");
            for (Element item : children(items, "dict")) {
                String name = valueOf(item, "GUI_Name").getTextContent();
                fractions.put(name, pointFromText(valueOf(item, "GUI_Position").getTextContent()));
            }
        } catch (ParserConfigurationException | SAXException | NullPointerException broken) {
            throw new IOException(gameInfo + ": no readable GUI_Items", broken);
        }
    }

    /** The number of characters in "GFO_Characters". */
    int rosterSize() {
        return rosterSize;
    }

    /** Fractions (x, y) of the visible width and height, origin bottom-left. */
    double[] fractionOf(String name) {
        double[] fraction = fractions.get(name);
        Checks.expect(fraction != null, "no GUI_Items entry " + name);
        return fraction;
    }

    private static double[] pointFromText(String text) {
        String[] parts = text.replaceAll("[{}\\s]", "").split(",");
        return new double[] {Double.parseDouble(parts[0]), Double.parseDouble(parts[1])};
    }

    private static Element valueOf(Element dict, String key) {
        Element wanted = null;
        boolean next = false;
        for (Element child : children(dict, null)) {
            if (next) {
                wanted = child;
                break;
            }
            next = child.getTagName().equals("key") && child.getTextContent().equals(key);
        }
        return wanted;
    }

    private static Element firstChild(Element parent, String tag) {
        return children(parent, tag).iterator().next();
    }

    private static java.util.List<Element> children(Element parent, String tag) {
        java.util.List<Element> found = new java.util.ArrayList<>();
        NodeList nodes = parent.getChildNodes();
        for (int i = 0; i < nodes.getLength(); ++i) {
            Node node = nodes.item(i);
            if (node instanceof Element element
                    && (tag == null || element.getTagName().equals(tag))) {
                found.add(element);
            }
        }
        return found;
    }
}
