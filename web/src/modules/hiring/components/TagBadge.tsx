// A tag on a candidate card: a blue badge that is a link to everyone carrying it. The tag is
// someone's own text: shown as text, and put into the address only through the frame's builders.
import { Link } from 'react-router';
import * as Badge from '@/shared/ui/badge';
import { tagHref } from '../route';

export function TagBadge({ tag }: { tag: string }) {
  return (
    <Badge.Root variant="lighter" size="medium" color="blue" asChild>
      <Link to={tagHref(tag)} aria-label={`Показать всех с меткой «${tag}»`}>
        {tag}
      </Link>
    </Badge.Root>
  );
}
