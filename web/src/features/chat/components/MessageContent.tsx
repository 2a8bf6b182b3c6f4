import ReactMarkdown, { defaultUrlTransform, type Components } from 'react-markdown'
import remarkGfm from 'remark-gfm'
import { isStoredObjectAddress } from '@/lib/storage-address'
import { textDirection } from '@/lib/text-direction'
import { useTexts } from '@/lib/use-texts'
import { cn } from '@/lib/utils'
import { parseMentions } from '@/features/chat/composer/mentions'
import { isPlainText } from './plain-text'
import { remarkChat } from './remark-chat'
import { mentionLabel, mentionPillClass } from './mention-pill'
import type { UserMap } from './user-map'

// Shared by every markdown the chat views draw, the AI answers too.
export const chatMarkdownComponents: Components = {
  // A link whose address was dropped as unsafe stays as its text.
  a: ({ href, children }) =>
    href ? (
      <a href={href} target="_blank" rel="noopener noreferrer" className="text-primary underline">
        {children}
      </a>
    ) : (
      <span>{children}</span>
    ),
  // Pictures load only from our own storage; any other address stays a link its reader may follow.
  img: ({ src, alt }) =>
    typeof src === 'string' && isStoredObjectAddress(src) ? (
      <img src={src} alt={alt ?? ''} loading="lazy" className="max-h-80 max-w-full rounded-md" />
    ) : src ? (
      <a href={src} target="_blank" rel="noopener noreferrer" className="text-primary underline">
        {alt || src}
      </a>
    ) : (
      <span>{alt}</span>
    ),
}

const TEXT_CLASSES =
  'text-sm break-words [&_blockquote]:border-s-2 [&_blockquote]:ps-2 [&_blockquote]:text-muted-foreground [&_code]:rounded [&_code]:bg-muted [&_code]:px-1 [&_ol]:list-decimal [&_ol]:ps-5 [&_p]:whitespace-pre-wrap [&_ul]:list-disc [&_ul]:ps-5'

interface ContentProps {
  content: string
  userMap?: UserMap
  className?: string
}

/**
 * A message's text: markdown with mentions, never raw markup, in the direction of its own script,
 * and aligned to the page's start side, under its author, whatever that direction.
 */
export function MessageContent({ content, userMap, className }: ContentProps) {
  const { dir } = useTexts()
  return (
    <div
      data-slot="message-content"
      dir={textDirection(content)}
      className={cn(dir === 'rtl' ? 'text-right' : 'text-left', TEXT_CLASSES, className)}
    >
      {isPlainText(content) ? (
        // Most messages: the paragraph markdown would make, without parsing it on every mount.
        <p>{content.trimEnd()}</p>
      ) : (
        <ReactMarkdown
          remarkPlugins={[remarkGfm, [remarkChat, { users: userMap }]]}
          urlTransform={defaultUrlTransform}
          components={chatMarkdownComponents}
        >
          {content}
        </ReactMarkdown>
      )}
    </div>
  )
}

/** The same text without markdown: as written, with the same mention pills. */
export function PlainMessageContent({ content, userMap, className }: ContentProps) {
  const { dir } = useTexts()
  return (
    <div
      data-slot="message-content"
      dir={textDirection(content)}
      className={cn(dir === 'rtl' ? 'text-right' : 'text-left', 'text-sm break-words', className)}
    >
      {parseMentions(content).map((segment, i) =>
        segment.type === 'mention' ? (
          <span
            key={i}
            data-slot="mention"
            data-mention={segment.username}
            className={mentionPillClass(segment.username)}
          >
            {mentionLabel(segment.username, userMap)}
          </span>
        ) : (
          <span key={i}>{segment.content}</span>
        ),
      )}
    </div>
  )
}
