import { ArrowLeft01Icon, Mail01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useTexts } from '@/lib/texts'
import { Button } from '@/components/ui/button'

interface EmailSentViewProps {
  text: string
  email: string
  onBack: () => void
}

export function EmailSentView({ text, email, onBack }: EmailSentViewProps) {
  const t = useTexts()
  return (
    <div data-slot="auth-email-sent" className="flex flex-col items-center gap-4 text-center">
      <div className="flex size-12 items-center justify-center rounded-full bg-primary/10 text-primary">
        <HugeiconsIcon icon={Mail01Icon} className="size-6" />
      </div>
      <h2 className="text-xl font-semibold">{t('auth.checkYourEmail')}</h2>
      <p className="text-sm text-muted-foreground">{text}</p>
      <p className="font-medium" dir="auto">
        {email}
      </p>
      <Button type="button" variant="outline" className="w-full" onClick={onBack}>
        <HugeiconsIcon icon={ArrowLeft01Icon} className="rtl:rotate-180" />
        {t('common.back')}
      </Button>
    </div>
  )
}
